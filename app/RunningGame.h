// RunningGame: one running game per data folder; a second start shows the first one's window.
#pragma once

#include <cstdint>

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace gammon {

// A lock file in the data folder says which process plays the game kept there; that process
// listens on a local socket named after the folder, where a later start asks it to show itself.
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

    // Takes the folder's lock; when taken, listens for later starts.
    Claim Take();
    // After Taken: asks the holder to show its window, and to offer a new game when `startNew`.
    // False when it didn't answer within a few seconds.
    bool AskHolder(bool startNew);

signals:
    // A later start asked for the window.
    void ShowAsked(bool startNew);

private:
    QString Folder;
    QLockFile Lock;
    QLocalServer Server;

    QString ServerName() const;
    void Answer();
};

}
