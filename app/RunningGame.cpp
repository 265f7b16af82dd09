// RunningGame: one running game per data folder; a second start shows the first one's window.
#include "app/RunningGame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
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
// A caller that says more than a request without its end is not a later start.
constexpr qsizetype LongestRequest = 64;

// The socket's address; false when there is no path or it doesn't fit one.
bool AddressOf(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Waits until the descriptor is ready for `events` or the deadline passes.
bool WaitFor(int descriptor, short events, const QDeadlineTimer& deadline)
{
    pollfd watched {descriptor, events, 0};
    for (;;) {
        const int result = ::poll(&watched, 1, static_cast<int>(deadline.remainingTime()));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// Whether a folder is this user's own and none of the `othersMay` mode bits is set on it.
bool IsOwnFolder(const QString& folder, mode_t othersMay)
{
    struct stat status { };
    return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &status) == 0
        && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & othersMay) == 0;
}

// Nothing, or a socket of this user's, which a holder may replace and a later start may call;
// anything else at the name is left alone and not trusted.
bool IsFreeOrOwnSocket(const QByteArray& path)
{
    struct stat status { };
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

}

RunningGame::RunningGame(const QString& folder)
    : Folder(folder)
{
}

RunningGame::~RunningGame()
{
    for (const std::unique_ptr<Caller>& caller : Callers)
        ::close(caller->Descriptor);
    if (ListenDescriptor >= 0) {
        Listening.reset();
        ::close(ListenDescriptor);
        // Only its holder removes the socket; a later holder removes a stale one before it
        // listens.
        if (IsFreeOrOwnSocket(ListenPath))
            ::unlink(ListenPath.constData());
    }
    // The file stays: removing it could let a later start lock a file another one has open.
    if (LockDescriptor >= 0)
        ::close(LockDescriptor);
}

QByteArray RunningGame::SocketPath() const
{
    const QString absolute = QFileInfo(Folder).absoluteFilePath();
    const QByteArray hash
        = QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Qt checks the runtime folder's owner and mode, and without XDG_RUNTIME_DIR makes one of
    // the user's own in the temporary folder; checked again here, since trust rests on it. The
    // data folder is the fallback: where only the player may write, only the player's socket
    // can stand.
    const struct {
        QString Folder;
        QString Name;
        mode_t OthersMay;
    } places[] = {
        {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
            QStringLiteral("orvik-nardy-%1").arg(QString::fromLatin1(hash.left(24))), 0077},
        {absolute, QStringLiteral("game.socket"), 0022},
    };
    for (const auto& place : places) {
        const QByteArray path = QFile::encodeName(QDir(place.Folder).filePath(place.Name));
        sockaddr_un address;
        if (IsOwnFolder(place.Folder, place.OthersMay) && AddressOf(path, address)
            && IsFreeOrOwnSocket(path))
            return path;
    }
    return {};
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
    // Without the socket the game still runs; a later start then says it can't reach this one.
    const QByteArray path = SocketPath();
    sockaddr_un address;
    if (!AddressOf(path, address))
        return;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return;
    // A socket left by a holder that was killed; the lock says it is no one's now. The path
    // holds nothing but the player's own socket, or nothing.
    ::unlink(path.constData());
    // The player's own: no one else may ask this game for anything.
    const mode_t mask = ::umask(0077);
    const bool bound
        = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(mask);
    if (!bound || ::listen(descriptor, 8) != 0) {
        ::close(descriptor);
        return;
    }
    ListenDescriptor = descriptor;
    ListenPath = path;
    Listening = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(Listening.get(), &QSocketNotifier::activated, this, &RunningGame::Answer);
}

RunningGame::Reply RunningGame::AskHolder(bool startNew)
{
    sockaddr_un address;
    if (!AddressOf(SocketPath(), address))
        return Reply::Unreachable;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return Reply::Unreachable;
    const auto done = [descriptor](Reply reply) {
        ::close(descriptor);
        return reply;
    };
    const QDeadlineTimer connecting(ConnectMs);
    while (
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (connecting.hasExpired())
            return done(Reply::Unreachable);
        // Refused at once: the holder may not be listening yet.
        QThread::msleep(50);
    }
    const char* const request = startNew ? NewGameRequest : ShowRequest;
    const ssize_t length = static_cast<ssize_t>(std::strlen(request));
    if (::send(descriptor, request, static_cast<size_t>(length), MSG_NOSIGNAL) != length)
        return done(Reply::Silent);
    const QDeadlineTimer answering(AnswerMs);
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < LongestRequest
        && WaitFor(descriptor, POLLIN, answering)) {
        char part[64];
        const ssize_t got = ::read(descriptor, part, sizeof(part));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(part, got);
    }
    return done(answer == Shown ? Reply::Shown : Reply::Silent);
}

void RunningGame::Answer()
{
    for (;;) {
        const int descriptor
            = ::accept4(ListenDescriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0)
            return;
        auto caller = std::make_unique<Caller>();
        caller->Descriptor = descriptor;
        caller->Readable = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        Caller* const heard = caller.get();
        connect(heard->Readable.get(), &QSocketNotifier::activated, this,
            [this, heard] { Hear(heard); });
        Callers.push_back(std::move(caller));
    }
}

void RunningGame::Hear(Caller* caller)
{
    char part[64];
    const ssize_t got = ::read(caller->Descriptor, part, sizeof(part));
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        HangUp(caller);
        return;
    }
    caller->Said.append(part, got);
    const qsizetype end = caller->Said.indexOf('\n');
    if (end < 0) {
        if (caller->Said.size() > LongestRequest)
            HangUp(caller);
        return;
    }
    const QByteArray request = caller->Said.left(end + 1);
    if (request == ShowRequest || request == NewGameRequest) {
        emit ShowAsked(request == NewGameRequest);
        // A few bytes into an empty socket: never blocks; a caller gone meanwhile is no matter.
        [[maybe_unused]] const ssize_t sent
            = ::send(caller->Descriptor, Shown, std::strlen(Shown), MSG_NOSIGNAL);
    }
    HangUp(caller);
}

void RunningGame::HangUp(Caller* caller)
{
    const auto found = std::find_if(Callers.begin(), Callers.end(),
        [caller](const std::unique_ptr<Caller>& c) { return c.get() == caller; });
    if (found == Callers.end())
        return;
    // Deleted later: this may run inside the notifier's own signal. Off first, since the
    // descriptor's number may be reused at once.
    QSocketNotifier* const notifier = (*found)->Readable.release();
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(caller->Descriptor);
    Callers.erase(found);
}

}
