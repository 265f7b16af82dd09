#include "app/RunningGame.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
        EXPECT_TRUE(answer.get());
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
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(asked.count(), 1);
}
