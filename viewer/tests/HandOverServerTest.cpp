// The running viewer's hand-over socket under pressure: while a dialog holds the queue, a
// flood of starts is refused once the queue is full, messages beyond the caps are refused
// whatever the queue holds, and a start that goes away before it confirms is never served.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/instance/HandOverClient.h"
#include "viewer/instance/HandOverQueue.h"
#include "viewer/instance/HandOverServer.h"
#include "viewer/instance/SingleInstance.h"
#include "viewer/instance/SocketAtPath.h"

namespace {

using namespace std::chrono_literals;
using Answers = std::vector<HandOverAnswer>;

class HandOverServerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override { ASSERT_TRUE(server_.Listen(socket_)); }

    // Runs `client` on a thread of its own while this thread serves the socket.
    void WhileServing(const std::function<void()>& client) {
        std::atomic<bool> done = false;
        std::thread thread([&] {
            client();
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 120000));
        thread.join();
    }
    // Each message sent by a start of its own, one after the other.
    Answers Flood(const std::vector<std::string>& messages) {
        Answers answers;
        WhileServing([&] {
            for (const std::string& message : messages) {
                answers.push_back(SendHandOver(socket_, message, 30s));
            }
        });
        return answers;
    }
    static std::string Message(size_t files, size_t nameLength = 10) {
        return *EncodeHandOver(
            {"/home", std::vector<std::string>(files, std::string(nameLength, 'f'))});
    }

    vora::testing::TempDir dir_{"vora-handover"};
    const std::string socket_ = dir_.File("viewer.socket");
    bool modal_ = true;
    std::vector<HandOver> served_;
    HandOverQueue queue_{[this](const HandOver& h) { served_.push_back(h); },
                         [this] { return modal_; }};
    HandOverServer server_{queue_};
};

TEST_F(HandOverServerTest, AFloodWhileADialogIsOpenIsRefusedOnceTheQueueIsFull) {
    constexpr size_t kMessages = HandOverQueue::kLimits.messages;
    Answers answers = Flood(std::vector<std::string>(kMessages + 30, Message(10)));
    EXPECT_EQ(Answers(answers.begin(), answers.begin() + kMessages),
              Answers(kMessages, HandOverAnswer::kTaken));
    EXPECT_EQ(Answers(answers.begin() + kMessages, answers.end()),
              Answers(30, HandOverAnswer::kBusy));
    EXPECT_EQ(queue_.Messages(), kMessages);
    QApplication::processEvents();
    EXPECT_TRUE(served_.empty());

    // Once the dialog closes, every taken start is served, in order, and room is free again.
    modal_ = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return served_.size() == kMessages; }, 30000));
    EXPECT_EQ(queue_.Messages(), 0u);
    EXPECT_EQ(queue_.Bytes(), 0u);

    // Messages of the largest size fill the byte cap long before the count.
    modal_ = true;
    const std::string largest = Message(kMaxHandOverArguments, 240);
    ASSERT_LE(largest.size(), kHandOverLengthBytes + kMaxHandOverPayload);
    const size_t fit = HandOverQueue::kLimits.bytes / (largest.size() - kHandOverLengthBytes);
    answers = Flood(std::vector<std::string>(fit + 2, largest));
    EXPECT_EQ(std::count(answers.begin(), answers.end(), HandOverAnswer::kTaken), fit);
    EXPECT_EQ(answers.back(), HandOverAnswer::kBusy);
    EXPECT_LE(queue_.Bytes(), HandOverQueue::kLimits.bytes);
}

TEST_F(HandOverServerTest, MessagesBeyondTheCapsAreRefusedWhateverTheQueueHolds) {
    // The break test's flood: hundreds of starts naming 11,000 files each.
    const Answers answers = Flood(std::vector<std::string>(50, Message(11000, 2)));
    EXPECT_EQ(answers, Answers(50, HandOverAnswer::kTooLarge));
    // A message longer than the cap is refused from its length alone, before the viewer
    // reads the rest.
    std::string oversize = Message(1);
    const uint32_t length = kMaxHandOverPayload + 1;
    std::memcpy(oversize.data(), &length, 4);
    oversize.resize(kHandOverLengthBytes + length, 'x');
    EXPECT_EQ(Flood({oversize}), Answers{HandOverAnswer::kTooLarge});
    EXPECT_EQ(queue_.Messages(), 0u);
}

int Connect(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_F(HandOverServerTest, AStartThatGoesAwayWithoutConfirmingIsNotServed) {
    modal_ = false;
    const std::string message = Message(1);
    // One start gives up before the answer, one after it; neither confirms.
    WhileServing([&] {
        const int early = Connect(socket_);
        send(early, message.data(), message.size(), MSG_NOSIGNAL);
        close(early);
        const int late = Connect(socket_);
        send(late, message.data(), message.size(), MSG_NOSIGNAL);
        char answer = 0;
        EXPECT_EQ(recv(late, &answer, 1, 0), 1);
        EXPECT_EQ(answer, kHandOverAccepted);
        close(late);
    });
    // A start that confirms comes after both and is served; the two before never are.
    EXPECT_EQ(Flood({*EncodeHandOver({"/confirmed", {}})}), Answers{HandOverAnswer::kTaken});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !served_.empty(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue_.Messages() == 0; }, 30000));
    QApplication::processEvents();
    ASSERT_EQ(served_.size(), 1u);
    EXPECT_EQ(served_[0].workingDirectory, "/confirmed");
}

TEST_F(HandOverServerTest, AcceptedStartsThatNeverConfirmAreDroppedInABoundedTime) {
    // A viewer whose queue the break test filled with starts that never confirm.
    std::vector<HandOver> served;
    HandOverQueue queue([&](const HandOver& h) { served.push_back(h); }, [] { return false; });
    HandOverServer server(queue, 300ms);
    const std::string path = dir_.File("short.socket");
    ASSERT_TRUE(server.Listen(path));
    const std::string message = Message(1);
    std::vector<int> silent;
    WhileServing([&] {
        for (size_t i = 0; i < HandOverQueue::kLimits.messages; ++i) {
            const int fd = Connect(path);
            const timeval limit{30, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            send(fd, message.data(), message.size(), MSG_NOSIGNAL);
            char answer = 0;
            EXPECT_EQ(recv(fd, &answer, 1, 0), 1);
            EXPECT_EQ(answer, kHandOverAccepted);
            silent.push_back(fd);
        }
    });
    // Each is dropped once its time is up, and its room is given back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue.Messages() == 0; }, 30000));
    // A start that confirms is taken again (it tries again should the machine stall it
    // past the short time given here).
    HandOverAnswer answer = HandOverAnswer::kNoAnswer;
    WhileServing([&] {
        for (int i = 0; i < 5 && answer == HandOverAnswer::kNoAnswer; ++i) {
            answer = SendHandOver(path, *EncodeHandOver({"/late", {}}), 30s);
        }
    });
    EXPECT_EQ(answer, HandOverAnswer::kTaken);
    EXPECT_TRUE(QTest::qWaitFor([&] { return served.size() == 1; }, 30000));
    // A dropped start that confirms now finds the connection closed: it was never served.
    const char confirmation = kHandOverConfirmation;
    EXPECT_EQ(send(silent.front(), &confirmation, 1, MSG_NOSIGNAL), -1);
    for (const int fd : silent) {
        close(fd);
    }
    QApplication::processEvents();
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].workingDirectory, "/late");
}

TEST_F(HandOverServerTest, ALiveViewersSocketIsNeverTakenEvenWithoutItsLockFile) {
    // The lock file is gone: a start takes the lock, finds this viewer listening, gives the
    // lock back and hands over.
    modal_ = false;
    const InstanceAddress address{dir_.Path().string(), dir_.File("viewer.lock"), socket_};
    SingleInstance second(address);
    SingleInstance::Role role = SingleInstance::Role::kFailed;
    WhileServing([&] { role = second.Start(Message(1), 30s, 60s); });
    EXPECT_EQ(role, SingleInstance::Role::kHandedOver);
    EXPECT_FALSE(std::filesystem::exists(address.lockPath));
    EXPECT_TRUE(QTest::qWaitFor([&] { return served_.size() == 1; }, 30000));

    // A server that would listen there leaves the live socket alone.
    HandOverServer other(queue_);
    EXPECT_FALSE(other.Listen(socket_));
    EXPECT_EQ(Flood({Message(2)}), Answers{HandOverAnswer::kTaken});
    EXPECT_TRUE(QTest::qWaitFor([&] { return served_.size() == 2; }, 30000));
}

TEST_F(HandOverServerTest, TheViewerListensAgainWhenItsSocketFileIsRemoved) {
    modal_ = false;
    QFileSystemWatcher watcher;
    server_.KeepListening(watcher);
    for (size_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(std::filesystem::remove(socket_));
        EXPECT_TRUE(QTest::qWaitFor([&] { return SomeoneListens(socket_); }, 30000)) << round;
        struct stat info {};
        ASSERT_EQ(lstat(socket_.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0077, 0u) << std::oct << info.st_mode;
        EXPECT_EQ(Flood({Message(round)}), Answers{HandOverAnswer::kTaken});
        EXPECT_TRUE(QTest::qWaitFor([&] { return served_.size() == round; }, 30000));
    }
    // Nothing of the making is left beside it.
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"viewer.socket"});
}

TEST_F(HandOverServerTest, WhatElseStandsAtTheSocketPathIsNeverRemoved) {
    modal_ = false;
    // Another file in place of the socket file stays, and this viewer cannot be reached...
    ASSERT_TRUE(std::filesystem::remove(socket_));
    dir_.Write("viewer.socket", "not the viewer's");
    EXPECT_FALSE(server_.ListenAgain());
    EXPECT_EQ(vora::testing::ReadFileText(socket_), "not the viewer's");
    // ...until it is gone.
    ASSERT_TRUE(std::filesystem::remove(socket_));
    EXPECT_TRUE(server_.ListenAgain());
    EXPECT_EQ(Flood({Message(1)}), Answers{HandOverAnswer::kTaken});
    EXPECT_TRUE(QTest::qWaitFor([&] { return served_.size() == 1; }, 30000));

    // A server's end removes its own socket file, and nothing put in its place.
    const std::string other = dir_.File("other.socket");
    for (const bool replaced : {false, true}) {
        {
            HandOverServer server(queue_);
            ASSERT_TRUE(server.Listen(other));
            if (replaced) {
                std::filesystem::rename(dir_.Write("new", "someone else's"), other);
            }
        }
        EXPECT_EQ(std::filesystem::exists(other), replaced);
    }
    EXPECT_EQ(vora::testing::ReadFileText(other), "someone else's");
}

// The fixture's server stands for the viewer of another display. Whatever stands in place of
// this display's socket stays there: a start that takes the lock runs a viewer of its own
// (a link there is not followed to the other one), and a later start says at once what
// stands there instead of trying until its patience is gone.
TEST_F(HandOverServerTest, WhatStandsInPlaceOfTheSocketStaysAndIsNamedAtOnce) {
    modal_ = false;
    const InstanceAddress address{dir_.Path().string(), dir_.File("this.lock"),
                                  dir_.File("this.socket")};
    const std::string& path = address.socketPath;
    const struct {
        std::string kind;
        std::function<void()> make;
    } kinds[] = {
        {"a regular file", [&] { dir_.Write("this.socket", "someone's"); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a symbolic link", [&] { std::filesystem::create_symlink(socket_, path); }},
    };
    for (const auto& c : kinds) {
        c.make();
        SingleInstance first(address);
        SingleInstance::Role role = SingleInstance::Role::kFailed;
        WhileServing([&] { role = first.Start(Message(1), 30s, 5s); });
        EXPECT_EQ(role, SingleInstance::Role::kRunningViewer) << c.kind;
        HandOverServer server(queue_);
        EXPECT_FALSE(server.Listen(path)) << c.kind;

        SingleInstance later(address);
        WhileServing([&] { role = later.Start(Message(2), 30s, 5s); });
        EXPECT_EQ(role, SingleInstance::Role::kNoSocket) << c.kind;
        EXPECT_EQ(later.StandingAtSocket(), c.kind);
        EXPECT_EQ(NotASocketAt(path), c.kind);
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(served_.empty());
    EXPECT_EQ(Flood({Message(3)}), Answers{HandOverAnswer::kTaken});
}

TEST(SingleInstance, TheRunningViewerMakesItsRemovedLockFileAgain) {
    vora::testing::EnsureTestApplication();
    vora::testing::TempDir dir{"vora-instance"};
    const InstanceAddress address{dir.Path().string(), dir.File("viewer.lock"),
                                  dir.File("viewer.socket")};
    SingleInstance running(address);
    ASSERT_EQ(running.Start(*EncodeHandOver({"/home", {}}), 100ms, 100ms),
              SingleInstance::Role::kRunningViewer);
    QFileSystemWatcher watcher;
    running.KeepLock(watcher);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(std::filesystem::remove(address.lockPath));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return std::filesystem::exists(address.lockPath); }, 30000));
        qint64 pid = 0;
        QString host;
        QString application;
        EXPECT_TRUE(QLockFile(QString::fromStdString(address.lockPath))
                        .getLockInfo(&pid, &host, &application));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
        // Another start cannot take it; nobody listens, so it gives up.
        EXPECT_EQ(SingleInstance(address).Start(*EncodeHandOver({"/home", {}}), 100ms, 100ms),
                  SingleInstance::Role::kFailed);
    }
}

}  // namespace
