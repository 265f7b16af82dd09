#include "app/RunningGame.h"

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A caller of the holder's socket that says `text`, stops, and reads what comes back until it hangs up.
std::string Call(const QByteArray& path, const std::string& text)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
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
