#include "app/RunningGame.h"

#include "tests/support/StateNames.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace gammon {

inline void PrintTo(RunningGame::Reply reply, std::ostream* out)
{
    PrintName(reply,
        {{RunningGame::Reply::Shown, "Shown"}, {RunningGame::Reply::Silent, "Silent"},
            {RunningGame::Reply::Unreachable, "Unreachable"}},
        out);
}

}

namespace {

using Reply = gammon::RunningGame::Reply;

sockaddr_un AddressOf(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

// A caller of the holder's socket that says `text`, stops, and reads what comes back until it hangs
// up.
std::string Call(const QByteArray& path, const std::string& text)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(descriptor);
        return "not connected";
    }
    [[maybe_unused]] const ssize_t sent
        = ::send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
    ::shutdown(descriptor, SHUT_WR);
    std::string heard;
    char part[64];
    for (ssize_t got; (got = ::read(descriptor, part, sizeof(part))) > 0;)
        heard.append(part, static_cast<size_t>(got));
    ::close(descriptor);
    return heard;
}

// An environment variable set, or removed when null, until the end of the scope.
class EnvironmentAs {
public:
    EnvironmentAs(const char* name, const std::optional<QByteArray>& value)
        : Name(name)
        , Was(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        Set(value);
    }
    ~EnvironmentAs() { Set(Was); }

private:
    const char* Name;
    std::optional<QByteArray> Was;

    void Set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(Name, *value);
        else
            qunsetenv(Name);
    }
};

// The holder's socket once it listens; empty when it doesn't within the wait.
QByteArray Listening(const gammon::RunningGame& holder)
{
    QByteArray path;
    const bool listening = QTest::qWaitFor([&] {
        path = holder.SocketPath();
        return !path.isEmpty() && ::access(path.constData(), F_OK) == 0;
    });
    return listening ? path : QByteArray();
}

// What a later start hears from the holder, while this thread runs the holder's event loop.
Reply Ask(gammon::RunningGame& later)
{
    auto answer = std::async(std::launch::async, [&] { return later.AskHolder(false); });
    // The caller gives up within its own deadlines; this only keeps the holder listening.
    [[maybe_unused]] const bool answered = QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        30000);
    return answer.get();
}

// The name the socket has in whichever folder holds it.
QString SocketName(const QString& dataFolder)
{
    const QByteArray hash
        = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("orvik-nardy-") + QString::fromLatin1(hash.left(24));
}

// A folder of `length` characters or more, the user's alone.
QString LongFolder(const QTemporaryDir& base, qsizetype length)
{
    QString path = base.path();
    while (path.size() < length)
        path += QStringLiteral("/") + QString(40, u'r');
    if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return {};
    return path;
}

}

// The holder answers a later start, and only that: whatever else a caller says is hung up on
// without a word, and the socket is the player's alone.
TEST(RunningGame, AnswersALaterStartAndNothingElse)
{
    const QTemporaryDir folder;
    gammon::RunningGame holder(folder.path());
    ASSERT_EQ(holder.Take(), gammon::RunningGame::Claim::Ours);
    QSignalSpy asked(&holder, &gammon::RunningGame::ShowAsked);
    // It listens once the event loop runs.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ::access(holder.SocketPath().constData(), F_OK) == 0; }));
    struct stat status { };
    ASSERT_EQ(::stat(holder.SocketPath().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0077, 0u);

    gammon::RunningGame later(folder.path());
    EXPECT_EQ(later.Take(), gammon::RunningGame::Claim::Taken);
    const struct {
        const char* name;
        std::string said;
    } strangers[] = {
        {"a request it doesn't know", "quit\n"},
        {"a long request with no end", std::string(200, 'x')},
        {"nothing", ""},
    };
    for (const auto& c : strangers) {
        SCOPED_TRACE(c.name);
        auto call
            = std::async(std::launch::async, [&] { return Call(holder.SocketPath(), c.said); });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            20000));
        EXPECT_EQ(call.get(), "");
        EXPECT_EQ(asked.count(), 0);
    }

    for (const bool startNew : {false, true}) {
        auto answer = std::async(std::launch::async, [&] { return later.AskHolder(startNew); });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            20000));
        EXPECT_EQ(answer.get(), Reply::Shown);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.takeFirst().at(0).toBool(), startNew);
    }
}

// A regression: a holder killed outright leaves its socket file behind, and a new holder that
// doesn't clear it can't listen, so every later start waits for it in vain. The killed holder is
// a child that holds the folder as a running game does: the lock and a listening socket.
TEST(RunningGame, TakesThePlaceOfAKilledHolder)
{
    const QTemporaryDir folder;
    gammon::RunningGame holder(folder.path());
    const QByteArray lockPath = QFile::encodeName(QDir(folder.path()).filePath("game.lock"));
    const sockaddr_un address = AddressOf(holder.SocketPath());
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls here: the parent's other threads are gone in the child.
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0 || listening < 0
            || ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(listening, 8) != 0 || ::write(ready[1], "h", 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const ssize_t told = ::read(ready[0], &held, 1);
    ::close(ready[0]);
    if (told != 1)
        ::kill(child, SIGKILL);
    ASSERT_EQ(told, 1) << "the child couldn't hold the folder";
    EXPECT_EQ(gammon::RunningGame(folder.path()).Take(), gammon::RunningGame::Claim::Taken);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Left behind: a socket file no one answers on.
    ASSERT_EQ(::access(holder.SocketPath().constData(), F_OK), 0);
    EXPECT_EQ(Call(holder.SocketPath(), "show\n"), "not connected");

    ASSERT_EQ(holder.Take(), gammon::RunningGame::Claim::Ours);
    QSignalSpy asked(&holder, &gammon::RunningGame::ShowAsked);
    gammon::RunningGame later(folder.path());
    EXPECT_EQ(later.Take(), gammon::RunningGame::Claim::Taken);
    auto answer = std::async(std::launch::async, [&] { return later.AskHolder(false); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        20000));
    EXPECT_EQ(answer.get(), Reply::Shown);
    EXPECT_EQ(asked.count(), 1);
}

// A regression: the socket had a name anyone could guess in the shared temporary folder. Another
// user's socket there kept the game from listening and answered in its place; a folder there
// left the game unreachable. Whatever stands at a name, another's or not a socket, is neither
// removed nor trusted, and the holder is still reached.
TEST(RunningGame, ListensWhereNoOneElseCanSquat)
{
    // Only root can give a file to another user; elsewhere the foreign rows have nothing to show.
    const bool canGiveAway = ::geteuid() == 0;
    constexpr uid_t Stranger = 65534;
    enum class In : uint8_t { Temporary, Runtime };
    const struct {
        const char* Name;
        In Folder;
        bool IsSocket;
        bool Foreign;
    } squatters[] = {
        {"another's socket at the old name in the temporary folder", In::Temporary, true, true},
        {"a folder at the old name in the temporary folder", In::Temporary, false, false},
        {"another's socket at the name in the runtime folder", In::Runtime, true, true},
        {"a folder at the name in the runtime folder", In::Runtime, false, false},
    };
    for (const auto& c : squatters) {
        SCOPED_TRACE(c.Name);
        if (c.Foreign && !canGiveAway)
            continue;
        const QTemporaryDir folder;
        const QTemporaryDir temporary;
        const QTemporaryDir runtime;
        const EnvironmentAs temporaryFolder("TMPDIR", temporary.path().toLocal8Bit());
        const EnvironmentAs runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QByteArray squatted
            = QFile::encodeName(QDir(c.Folder == In::Temporary ? temporary.path() : runtime.path())
                                    .filePath(SocketName(folder.path())));
        int squatter = -1;
        if (c.IsSocket) {
            // Listening, never answering: a later start that calls it waits in vain.
            squatter = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = AddressOf(squatted);
            ASSERT_EQ(
                ::bind(squatter, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
            ASSERT_EQ(::listen(squatter, 8), 0);
            ASSERT_EQ(::chmod(squatted.constData(), 0777), 0);
        } else {
            ASSERT_EQ(::mkdir(squatted.constData(), 0700), 0);
        }
        if (c.Foreign) {
            ASSERT_EQ(::lchown(squatted.constData(), Stranger, Stranger), 0);
        }
        struct stat before { };
        ASSERT_EQ(::lstat(squatted.constData(), &before), 0);

        {
            gammon::RunningGame holder(folder.path());
            ASSERT_EQ(holder.Take(), gammon::RunningGame::Claim::Ours);
            QSignalSpy asked(&holder, &gammon::RunningGame::ShowAsked);
            const QByteArray path = Listening(holder);
            ASSERT_FALSE(path.isEmpty());
            EXPECT_NE(path, squatted);
            gammon::RunningGame later(folder.path());
            ASSERT_EQ(later.Take(), gammon::RunningGame::Claim::Taken);
            EXPECT_EQ(Ask(later), Reply::Shown);
            EXPECT_EQ(asked.count(), 1);
        }
        struct stat after { };
        ASSERT_EQ(::lstat(squatted.constData(), &after), 0) << "the squatter was removed";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (squatter >= 0)
            ::close(squatter);
    }
}

// A regression: a temporary folder too long for a socket's name left the game with no socket,
// and a later start said it didn't answer. Where the runtime folder won't do (too long, or open
// to others), the socket goes to the data folder, and the holder is still reached.
TEST(RunningGame, ReachedWhereverItsFoldersAre)
{
    const QTemporaryDir base;
    const QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    const QString longFolder = LongFolder(base, 120);
    ASSERT_FALSE(longFolder.isEmpty());
    const struct {
        const char* Name;
        std::optional<QString> Runtime;
        std::optional<QString> Temporary;
    } places[] = {
        {"a runtime folder too long for a socket's name", longFolder, std::nullopt},
        {"no runtime folder, and a temporary folder too long", std::nullopt, longFolder},
        {"a runtime folder others may write in", open.path(), std::nullopt},
    };
    for (const auto& c : places) {
        SCOPED_TRACE(c.Name);
        const QTemporaryDir folder;
        const QTemporaryDir ownTemporary;
        const EnvironmentAs temporaryFolder(
            "TMPDIR", c.Temporary.value_or(ownTemporary.path()).toLocal8Bit());
        const EnvironmentAs runtimeFolder(
            "XDG_RUNTIME_DIR", c.Runtime ? std::optional(c.Runtime->toLocal8Bit()) : std::nullopt);
        gammon::RunningGame holder(folder.path());
        ASSERT_EQ(holder.Take(), gammon::RunningGame::Claim::Ours);
        QSignalSpy asked(&holder, &gammon::RunningGame::ShowAsked);
        const QByteArray path = Listening(holder);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_FALSE(path.startsWith(QFile::encodeName(open.path()))) << path.toStdString();
        gammon::RunningGame later(folder.path());
        ASSERT_EQ(later.Take(), gammon::RunningGame::Claim::Taken);
        EXPECT_EQ(Ask(later), Reply::Shown);
        EXPECT_EQ(asked.count(), 1);
    }
}
