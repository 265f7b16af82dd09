// GameWriter: writes the kept game on a thread of its own, so that the window never waits for
// the disk.
#pragma once

#include "store/GameStore.h"
#include "store/SavedGame.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QObject>

namespace gammon {

class GameWriter : public QObject {
    Q_OBJECT

public:
    // Takes the store once it has been loaded; from then on only the writer's thread uses it.
    explicit GameWriter(std::unique_ptr<GameStore> store);
    // Waits for the games handed in to be written.
    ~GameWriter() override;

    // Hands the game to the writer unless it is the one handed in last. A game waiting behind
    // the write under way is replaced: the newest wins, and games are written in the order given.
    void Write(const SavedGame& game);
    // Hands the game in even if it was the last one, so that a failed write is tried again, and
    // waits until it is written or has failed. False when it failed.
    bool WriteNow(const SavedGame& game);
    // Waits until every game handed in is written or has failed.
    void Finish();
    QString FolderPath() const { return Folder; }

signals:
    // After each write tried, on the thread that owns the writer: whether the game is on disk,
    // and if not the system's error number (0 when the store holds back for a bad file).
    void Written(bool saved, int error);

private:
    QString Folder;
    // Used only on the writer's thread.
    std::unique_ptr<GameStore> Store;
    // On the owner's thread: the last game handed in.
    std::optional<SavedGame> Handed;

    std::mutex Lock;
    // Signalled when a game is waiting or the writer must stop; and when a write is done.
    std::condition_variable Waiting;
    std::condition_variable Done;
    std::optional<SavedGame> Next;
    bool Busy = false;
    bool Saved = true;
    bool Stopping = false;
    // Last, so that it starts once everything it reads exists.
    std::thread Thread;

    void Run();
};

}
