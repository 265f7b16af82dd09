// RunningGame: one running game per data folder; a second start shows the first one's window.
#include "app/RunningGame.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace gammon {

namespace {

constexpr char ShowRequest[] = "show\n";
constexpr char NewGameRequest[] = "new\n";
constexpr char Shown[] = "shown\n";
// The holder listens once its window is up; one that can't be reached for this long isn't
// listening at all.
constexpr int ConnectMs = 5000;
// It answers once its window is up, which on a busy machine takes a while.
constexpr int AnswerMs = 15000;

}

RunningGame::RunningGame(const QString& folder)
    : Folder(folder)
{
    connect(&Server, &QLocalServer::newConnection, this, &RunningGame::Answer);
}

RunningGame::~RunningGame()
{
    // The file stays: removing it could let a later start lock a file another one has open.
    if (LockDescriptor >= 0)
        ::close(LockDescriptor);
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
    const QByteArray path = QFile::encodeName(QDir(Folder).filePath(QStringLiteral("game.lock")));
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Claim::Unguarded;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(descriptor);
        return taken ? Claim::Taken : Claim::Unguarded;
    }
    LockDescriptor = descriptor;
    // For whoever looks, which process has the game; only a note, the lock holds without it.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    [[maybe_unused]] const bool noted = ::ftruncate(descriptor, 0) == 0
        && ::write(descriptor, pid.constData(), pid.size()) == pid.size();
    // Not before the window: a later start waits for the socket, the player for the window.
    QTimer::singleShot(0, this, &RunningGame::Listen);
    return Claim::Ours;
}

void RunningGame::Listen()
{
    // A socket left by a holder that was killed; the lock says it is no one's now.
    QLocalServer::removeServer(ServerName());
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket the game still runs; a later start then says it can't reach this one.
    Server.listen(ServerName());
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
