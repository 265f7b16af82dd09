// RunningGame: one running game per data folder; a second start shows the first one's window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

namespace gammon {

// The process that holds a lock on `game.lock` in the data folder plays the game kept there; it
// listens on a local socket named after the folder, where a later start asks it to show itself.
// The socket lives only where no one else can put a file: a squatter in a shared folder could
// otherwise keep the game from listening, or answer in its place.
// The socket is the system's too, not Qt Network's, whose libraries would slow every start.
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

    // What the holder said to a later start.
    enum class Reply : uint8_t {
        // It showed its window.
        Shown,
        // It took the call but gave no answer in time.
        Silent,
        // No socket of its to call: it has none, or it can't be reached in time.
        Unreachable,
    };

    explicit RunningGame(const QString& folder);
    // Lets the folder go.
    ~RunningGame() override;

    // Takes the folder's lock; when taken, listens for later starts once the event loop runs.
    Claim Take();
    // After Taken: asks the holder to show its window, and to offer a new game when `startNew`.
    Reply AskHolder(bool startNew);

    // Where the holder listens: in the player's runtime folder, named after the data folder, or
    // else `game.socket` in the data folder itself; each only where it is the player's alone and
    // nothing but the player's own socket stands at that name. Empty when neither will do.
    QByteArray SocketPath() const;

signals:
    // A later start asked for the window.
    void ShowAsked(bool startNew);

private:
    // A later start connected, and what it has said so far.
    struct Caller {
        int Descriptor = -1;
        QByteArray Said;
        std::unique_ptr<QSocketNotifier> Readable;
    };

    QString Folder;
    int LockDescriptor = -1;
    int ListenDescriptor = -1;
    QByteArray ListenPath;
    std::unique_ptr<QSocketNotifier> Listening;
    std::vector<std::unique_ptr<Caller>> Callers;

    void Listen();
    void Answer();
    void Hear(Caller* caller);
    void HangUp(Caller* caller);
};

}
