// RunningGame: one running game per data folder; a second start shows the first one's window.
#pragma once

#include <cstdint>

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace gammon {

// The process that holds a lock on `game.lock` in the data folder plays the game kept there; it
// listens on a local socket named after the folder, where a later start asks it to show itself.
// The lock is the system's (flock): it goes with the process however that ends, so no lock is
// ever stale, and taking it writes nothing to the disk.
class RunningGame : public QObject {
    Q_OBJECT

public:
    enum class Claim : uint8_t {
        // The folder is ours until this object is destroyed.
        Ours,
        // Another process holds the folder.
        Taken,
        // The lock can't be made (a folder that can't be written): nothing to guard, since
        // nothing can be saved there either.
        Unguarded,
    };

    explicit RunningGame(const QString& folder);
    // Lets the folder go.
    ~RunningGame() override;

    // Takes the folder's lock; when taken, listens for later starts once the event loop runs.
    Claim Take();
    // After Taken: asks the holder to show its window, and to offer a new game when `startNew`.
    // False when it didn't answer within a few seconds.
    bool AskHolder(bool startNew);

signals:
    // A later start asked for the window.
    void ShowAsked(bool startNew);

private:
    QString Folder;
    int LockDescriptor = -1;
    QLocalServer Server;

    QString ServerName() const;
    void Listen();
    void Answer();
};

}
