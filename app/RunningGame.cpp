// RunningGame: one running game per data folder; a second start shows the first one's window.
#include "app/RunningGame.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace gammon {

namespace {

constexpr char ShowRequest[] = "show\n";
constexpr char NewGameRequest[] = "new\n";
constexpr char Shown[] = "shown\n";
// The holder listens as soon as it has the lock; one that can't be reached for this long isn't
// listening at all.
constexpr int ConnectMs = 2000;
// It answers once its window is up, which on a busy machine takes a while.
constexpr int AnswerMs = 15000;

}

RunningGame::RunningGame(const QString& folder)
    : Folder(folder)
    , Lock(QDir(folder).filePath(QStringLiteral("game.lock")))
{
    // Never stale by age: a live holder may play for days. A dead one is found by its process.
    Lock.setStaleLockTime(0);
    connect(&Server, &QLocalServer::newConnection, this, &RunningGame::Answer);
}

QString RunningGame::ServerName() const
{
    const QByteArray path = QFileInfo(Folder).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("orvik-nardy-%1").arg(QString::fromLatin1(hash.left(24)));
}

RunningGame::Claim RunningGame::Take()
{
    if (Folder.isEmpty() || !QDir().mkpath(Folder))
        return Claim::Unguarded;
    if (!Lock.tryLock(0))
        return Lock.error() == QLockFile::LockFailedError ? Claim::Taken : Claim::Unguarded;
    // A socket left by a holder that was killed; the lock says it is no one's now.
    QLocalServer::removeServer(ServerName());
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket the game still runs; a later start then says it can't reach this one.
    Server.listen(ServerName());
    return Claim::Ours;
}

bool RunningGame::AskHolder(bool startNew)
{
    QLocalSocket socket;
    const QDeadlineTimer connecting(ConnectMs);
    for (;;) {
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(static_cast<int>(connecting.remainingTime())))
            break;
        if (connecting.hasExpired())
            return false;
        // Refused at once: the holder may not be listening yet.
        QThread::msleep(50);
    }
    socket.write(startNew ? NewGameRequest : ShowRequest);
    if (!socket.waitForBytesWritten(AnswerMs))
        return false;
    const QDeadlineTimer answering(AnswerMs);
    QByteArray answer;
    while (!answer.contains('\n') && !answering.hasExpired()
        && socket.waitForReadyRead(static_cast<int>(answering.remainingTime())))
        answer += socket.readAll();
    return answer == Shown;
}

void RunningGame::Answer()
{
    while (QLocalSocket* socket = Server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine();
            if (request != ShowRequest && request != NewGameRequest) {
                socket->disconnectFromServer();
                return;
            }
            emit ShowAsked(request == NewGameRequest);
            socket->write(Shown);
            socket->disconnectFromServer();
        });
    }
}

}
