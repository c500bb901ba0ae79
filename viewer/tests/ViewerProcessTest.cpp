// Real viewer processes on the offscreen platform, each test with its own runtime folder
// and registry: second starts hand their files to the running viewer, whatever state it is
// in, and nothing a stranger sends on its socket harms it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/registry/RegHive.h"
#include "platform/text/PrintableText.h"
#include "testing/AsyncChild.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/instance/HandOverMessage.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::AsyncChild;
using namespace std::chrono_literals;

constexpr auto kPatience = 300s;  // sanitized builds on a busy machine start slowly

class ViewerProcess : public vora::testing::PipelineTest {
  protected:
    void SetUp() override {
        PipelineTest::SetUp();
        ASSERT_EQ(vora::testing::RegisterModule(VORA_VISUAL_MODULE), S_OK);
        chmod(runtime_.Path().c_str(), 0700);
        vora::testing::RecordingFileBuilder b;
        b.UA(1).UA(2).UA(3);
        fs::create_directories(Dir() + "/sub");
        for (const char* name : {"a.vor", "b.vor", "c.vor", "sub/d.vor"}) {
            Write(b, name);
        }
    }

    std::unique_ptr<AsyncChild> Start(std::vector<std::string> files, const fs::path& folder,
                                      std::vector<std::string> env = {}) {
        std::vector<std::string> argv = {VORAVIEWER_PATH};
        argv.insert(argv.end(), files.begin(), files.end());
        // The test's own settings come last and win. A start waits for the running viewer's
        // answers as long as a loaded machine may make a sanitized viewer take.
        env.insert(env.begin(),
                   {"XDG_RUNTIME_DIR=" + runtime_.Path().string(), "QT_QPA_PLATFORM=offscreen",
                    "DISPLAY", "WAYLAND_DISPLAY", "VORA_VIEWER_TRACE=1",
                    "VORA_VIEWER_HANDOVER_TIMEOUT_MS=" + std::to_string(kPatience / 1ms)});
        return std::make_unique<AsyncChild>(argv, env, folder);
    }
    // A second start: it must end at once with 0.
    void HandOver(std::vector<std::string> files, const fs::path& folder) {
        const auto second = Start(std::move(files), folder);
        ASSERT_TRUE(second->Wait(kPatience));
        EXPECT_EQ(second->ExitCode(), 0) << second->Errors();
    }
    std::string Shown(const std::string& name) const {
        return "shown " + vora::text::PrintableText(fs::canonical(Dir() + "/" + name).string()) +
               "\n";
    }
    std::string Socket() const {
        return runtime_.Path().string() + "/voraviewer-" + std::to_string(getuid()) +
               "-none.socket";
    }
    std::string Lock() const {
        return runtime_.Path().string() + "/voraviewer-" + std::to_string(getuid()) + "-none.lock";
    }

    vora::testing::TempDir runtime_{"vora-runtime"};
};

// A start that never prints asks the print system nothing: a scheduler that only listens
// gets no connection while the viewer opens a recording and shows it.
TEST_F(ViewerProcess, AStartLeavesThePrintSystemAlone) {
    const std::string socketPath = runtime_.Path().string() + "/cups.sock";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    const fs::path picture = runtime_.Path() / "shown.png";
    const auto viewer = Start(
        {"a.vor"}, Dir(), {"VORA_VIEWER_PICTURE=" + picture.string(), "CUPS_SERVER=" + socketPath});
    ASSERT_TRUE(viewer->Wait(kPatience));
    EXPECT_EQ(viewer->ExitCode(), 0) << viewer->Errors();
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
    EXPECT_EQ(errno, EAGAIN);
    ::close(listener);
}

// The picture start's code says whether the recording was shown: a window layout that cannot
// be saved when the window closes is said on standard error and leaves the code alone.
TEST_F(ViewerProcess, APictureStartWhoseLayoutCannotBeSavedSaysSoAndEndsWith0) {
    // Writers lock the hive through this file: a folder in its place fails every write.
    const std::string hive = RegHiveFilePath(HKEY_CURRENT_USER);
    fs::create_directory(hive + ".lock");
    const fs::path picture = runtime_.Path() / "shown.png";
    const auto viewer = Start({"a.vor"}, Dir(), {"VORA_VIEWER_PICTURE=" + picture.string()});
    ASSERT_TRUE(viewer->Wait(kPatience));
    EXPECT_EQ(viewer->ExitCode(), 0) << viewer->Errors();
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_NE(viewer->Errors().find("Error: The window's place and toolbars cannot be saved in \"" +
                                    hive + "\".\n"),
              std::string::npos)
        << viewer->Errors();
}

TEST_F(ViewerProcess, ASecondStartFromAnotherFolderOpensItsFileInTheFirst) {
    const auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    HandOver({"d.vor"}, Dir() + "/sub");
    EXPECT_TRUE(first->WaitForOutput(Shown("sub/d.vor"), kPatience)) << first->Errors();
    HandOver({}, Dir());  // no files: only brings the viewer to the front
    EXPECT_TRUE(first->Running());

    struct stat info {};
    ASSERT_EQ(lstat(Socket().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0077, 0u) << std::oct << info.st_mode;
    ASSERT_EQ(stat(runtime_.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(ViewerProcess, AStartRacingTheFirstsStartUpStillGetsItsFileOpened) {
    // Whichever of the two takes the lock first keeps running and shows both files.
    auto one = Start({"a.vor"}, Dir(), {"VORA_VIEWER_LISTEN_DELAY_MS=1500"});
    auto two = Start({"b.vor"}, Dir(), {"VORA_VIEWER_LISTEN_DELAY_MS=1500"});
    AsyncChild* ended = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ended == nullptr && std::chrono::steady_clock::now() < deadline) {
        ended = one->Wait(100ms) ? one.get() : two->Wait(100ms) ? two.get() : nullptr;
    }
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->ExitCode(), 0) << ended->Errors();
    AsyncChild& running = ended == one.get() ? *two : *one;
    EXPECT_TRUE(running.WaitForOutput(Shown("a.vor"), kPatience)) << running.Errors();
    EXPECT_TRUE(running.WaitForOutput(Shown("b.vor"), kPatience)) << running.Errors();
}

TEST_F(ViewerProcess, AnOldLockOfALiveViewerStillHandsOver) {
    const auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    timeval old[2] = {};
    gettimeofday(&old[0], nullptr);
    old[0].tv_sec -= 60;
    old[1] = old[0];
    ASSERT_EQ(utimes(Lock().c_str(), old), 0);
    HandOver({"b.vor"}, Dir());
    EXPECT_TRUE(first->WaitForOutput(Shown("b.vor"), kPatience)) << first->Errors();
}

TEST_F(ViewerProcess, WithItsLockOrSocketFileRemovedTheRunningViewerStillTakesEveryStart) {
    vora::testing::RecordingFileBuilder b;
    b.UA(1);
    Write(b, "e.vor");
    const auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    const struct {
        std::string removed;
        const char* file;
    } rounds[] = {
        {Lock(), "b.vor"}, {Lock(), "c.vor"}, {Socket(), "sub/d.vor"}, {Socket(), "e.vor"}};
    for (const auto& round : rounds) {
        ASSERT_EQ(unlink(round.removed.c_str()), 0) << round.file;
        HandOver({round.file}, Dir());
        EXPECT_TRUE(first->WaitForOutput(Shown(round.file), kPatience)) << first->Errors();
        // The running viewer made the file again (before or after the start looked).
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (access(round.removed.c_str(), F_OK) != 0 &&
               std::chrono::steady_clock::now() < deadline) {
            first->Wait(10ms);
        }
        EXPECT_EQ(access(round.removed.c_str(), F_OK), 0) << round.file;
    }
    EXPECT_TRUE(first->Running());
}

// While the viewer runs, something else is put in place of its socket: a later start says at
// once what stands where and opens nothing. A link there is never followed to the viewer of
// another display, and once the thing is gone the running viewer is reached again.
TEST_F(ViewerProcess, ALaterStartSaysAtOnceWhatStandsInPlaceOfTheSocket) {
    const auto first = Start({"a.vor"}, Dir());
    const auto other = Start({"b.vor"}, Dir(), {"WAYLAND_DISPLAY=other"});
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    ASSERT_TRUE(other->WaitForOutput(Shown("b.vor"), kPatience)) << other->Errors();
    const std::string otherSocket =
        runtime_.Path().string() + "/voraviewer-" + std::to_string(getuid()) + "-other.socket";
    const struct {
        std::string kind;
        std::function<void(const std::string&)> make;
    } kinds[] = {
        {"a regular file",
         [&](const std::string& path) { runtime_.Write(fs::path(path).filename(), "x"); }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a symbolic link",
         [&](const std::string& path) { fs::create_symlink(otherSocket, path); }},
    };
    // Each is made aside and exchanged with the socket in one step: the viewer, which makes
    // its socket again as soon as it is gone, never finds the path free.
    const std::string aside = runtime_.Path().string() + "/aside";
    for (const auto& c : kinds) {
        c.make(aside);
        ASSERT_EQ(renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, Socket().c_str(), RENAME_EXCHANGE),
                  0)
            << c.kind;
        fs::remove(aside);
        // Each try of the start waits kPatience for an answer: ending within a fraction of
        // it, the start did not wait for one.
        const auto later = Start({"c.vor"}, Dir());
        const bool ended = later->Wait(kPatience / 5);
        EXPECT_TRUE(ended) << c.kind;
        if (ended) {
            EXPECT_EQ(later->ExitCode(), 3) << c.kind;
            EXPECT_EQ(later->Errors(),
                      "voraviewer: the running viewer cannot be reached: " + c.kind +
                          " stands at " + Socket() + " in place of its socket.\n");
        }
        fs::remove(Socket());
        struct stat info {};
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while ((lstat(Socket().c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) &&
               std::chrono::steady_clock::now() < deadline) {
            first->Wait(10ms);
        }
    }
    HandOver({"c.vor"}, Dir());
    EXPECT_TRUE(first->WaitForOutput(Shown("c.vor"), kPatience)) << first->Errors();
    // The other display's viewer got only what was started there.
    const auto there = Start({"sub/d.vor"}, Dir(), {"WAYLAND_DISPLAY=other"});
    ASSERT_TRUE(there->Wait(kPatience));
    EXPECT_EQ(there->ExitCode(), 0) << there->Errors();
    ASSERT_TRUE(other->WaitForOutput(Shown("sub/d.vor"), kPatience)) << other->Errors();
    EXPECT_EQ(other->Output().find(Shown("c.vor")), std::string::npos) << other->Output();
}

// SIGTERM, SIGINT and SIGHUP end the viewer through its event loop, as its windows' close
// does: what it holds is given back (its socket goes), and it still ends by that signal.
TEST_F(ViewerProcess, AnEndingSignalEndsTheViewerInOrderByThatSignal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const auto viewer = Start({"a.vor"}, Dir());
        // Painted: its event loop runs.
        ASSERT_TRUE(viewer->WaitForOutput("painted window\n", kPatience)) << viewer->Errors();
        ASSERT_EQ(access(Socket().c_str(), F_OK), 0);
        viewer->Kill(signal);
        ASSERT_TRUE(viewer->Wait(kPatience));
        EXPECT_EQ(viewer->TermSignal(), signal) << viewer->Errors();
        EXPECT_NE(access(Socket().c_str(), F_OK), 0);
    }
}

TEST_F(ViewerProcess, AfterTheRunningViewerIsKilledTheNextStartTakesItsPlace) {
    auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    first->Kill(SIGKILL);
    ASSERT_TRUE(first->Wait(kPatience));

    const auto second = Start({"b.vor"}, Dir());
    ASSERT_TRUE(second->WaitForOutput(Shown("b.vor"), kPatience)) << second->Errors();
    HandOver({"c.vor"}, Dir());
    EXPECT_TRUE(second->WaitForOutput(Shown("c.vor"), kPatience)) << second->Errors();
}

// The trace follows every recording, handed to an empty viewer or to one showing another,
// or given at the start: its chart painted, then the recording whole with the longest stall.
TEST_F(ViewerProcess, EveryRecordingIsTracedUntilItIsWhole) {
    auto traced = [this](AsyncChild& viewer, const std::string& name) {
        const std::string file =
            vora::text::PrintableText(fs::canonical(Dir() + "/" + name).string());
        const std::string opened = "opened " + file + " longest_stall_ms ";
        ASSERT_TRUE(viewer.WaitForOutput(opened, kPatience)) << viewer.Output();
        const std::string out = viewer.Output();
        const size_t painted = out.find("painted recording " + file + "\n");
        EXPECT_LT(out.find(Shown(name)), painted) << out;
        EXPECT_LT(painted, out.find(opened)) << out;
    };
    auto first = Start({}, Dir());
    ASSERT_TRUE(first->WaitForOutput("painted window\n", kPatience)) << first->Errors();
    for (const char* name : {"a.vor", "b.vor"}) {
        HandOver({name}, Dir());
        traced(*first, name);
    }
    first->Kill(SIGKILL);
    ASSERT_TRUE(first->Wait(kPatience));

    const auto second = Start({"c.vor"}, Dir());
    traced(*second, "c.vor");
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(ViewerProcess, AStartMeetingAStalledViewerOpensItsFileOnceOrReportsThatNothingOpens) {
    const auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    // The viewer stays stopped within the start's first wait for an answer, into its second
    // try (the first went unanswered), and until the start has given up.
    const struct {
        const char* file;
        std::chrono::milliseconds stall;
    } cases[] = {{"b.vor", 300ms}, {"c.vor", 1500ms}, {"sub/d.vor", kPatience}};
    std::vector<int> exitCodes;
    for (const auto& c : cases) {
        first->Kill(SIGSTOP);
        const auto second = Start({c.file}, Dir(), {"VORA_VIEWER_HANDOVER_TIMEOUT_MS=1000"});
        second->Wait(c.stall);
        first->Kill(SIGCONT);
        ASSERT_TRUE(second->Wait(kPatience));
        exitCodes.push_back(second->ExitCode());
        if (second->ExitCode() == 0) {
            EXPECT_TRUE(first->WaitForOutput(Shown(c.file), kPatience)) << c.file;
        } else {
            EXPECT_EQ(second->ExitCode(), 3) << c.file;
            EXPECT_EQ(second->Errors(), "voraviewer: the running viewer did not take the files.\n");
        }
    }
    EXPECT_EQ(exitCodes.back(), 3) << "the start gave up while the viewer was stopped";
    // Whatever the stalled viewer found in its socket was settled before this start's turn.
    vora::testing::RecordingFileBuilder b;
    Write(b.UA(1), "e.vor");
    HandOver({"e.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("e.vor"), kPatience)) << first->Errors();
    for (size_t i = 0; i < exitCodes.size(); ++i) {
        EXPECT_EQ(Count(first->Output(), Shown(cases[i].file)), exitCodes[i] == 0 ? 1u : 0u)
            << cases[i].file << " ended with " << exitCodes[i] << "\n"
            << first->Output();
    }
}

TEST_F(ViewerProcess, AStartNamingTooManyFilesSaysSoAndEndsWith3) {
    const auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    const auto second = Start(std::vector<std::string>(kMaxHandOverArguments + 1, "b.vor"), Dir());
    ASSERT_TRUE(second->Wait(kPatience));
    EXPECT_EQ(second->ExitCode(), 3);
    EXPECT_EQ(second->Errors(),
              "voraviewer: the command line is too long or names too many files (at most 1000).\n");
    EXPECT_EQ(Count(first->Output(), Shown("b.vor")), 0u);
}

int Connect(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const timeval limit{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// What the viewer answers before it closes the connection ("" when it only closes it).
std::string SendRaw(const std::string& path, const std::string& bytes) {
    const int fd = Connect(path);
    if (fd < 0) {
        return "<no connection>";
    }
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string answer;
    char c = 0;
    while (recv(fd, &c, 1, 0) == 1) {
        answer += c;
    }
    close(fd);
    return answer;
}

TEST_F(ViewerProcess, StrangeClientsAreDroppedAndTheViewerGoesOn) {
    const auto first = Start({"a.vor"}, Dir());
    ASSERT_TRUE(first->WaitForOutput(Shown("a.vor"), kPatience)) << first->Errors();
    const int silent = Connect(Socket());
    ASSERT_GE(silent, 0);

    std::string wrongVersion = *EncodeHandOver({Dir(), {"b.vor"}});
    wrongVersion[4] = 9;
    const std::string oversize("\xFF\xFF\xFF\x7F", 4);
    std::string trailing = *EncodeHandOver({Dir(), {"b.vor"}}) + "more";
    const std::string relative = *EncodeHandOver({"not/absolute", {"b.vor"}});
    for (const std::string& bytes : {wrongVersion, relative}) {
        EXPECT_EQ(SendRaw(Socket(), bytes), "");
    }
    // Read as a length, these are beyond the cap: refused with the answer that says so.
    for (const std::string& bytes : {std::string("garbage!"), oversize}) {
        EXPECT_EQ(SendRaw(Socket(), bytes), std::string(1, kHandOverTooLarge));
    }
    EXPECT_NE(SendRaw(Socket(), trailing), "Q");
    // While the silent client still holds its connection, a real start is served.
    HandOver({"c.vor"}, Dir());
    EXPECT_TRUE(first->WaitForOutput(Shown("c.vor"), kPatience)) << first->Errors();
    EXPECT_EQ(first->Output().find(Shown("b.vor")), std::string::npos);
    close(silent);
    EXPECT_TRUE(first->Running());
}

TEST_F(ViewerProcess, AFolderOthersCanEnterMakesTheViewerRunAlone) {
    chmod(runtime_.Path().c_str(), 0755);
    const auto viewer = Start({"a.vor"}, Dir());
    EXPECT_TRUE(viewer->WaitForOutput(Shown("a.vor"), kPatience)) << viewer->Errors();
    EXPECT_NE(viewer->Errors().find("voraviewer: running alone: "), std::string::npos)
        << viewer->Errors();
    EXPECT_FALSE(fs::exists(Socket()));
}

TEST_F(ViewerProcess, WithoutADisplayTheViewerSaysSoAndEnds) {
    const auto viewer = Start({"a.vor"}, Dir(), {"QT_QPA_PLATFORM=no-such-platform"});
    ASSERT_TRUE(viewer->Wait(kPatience));
    EXPECT_EQ(viewer->ExitCode(), 2);
    EXPECT_EQ(viewer->Errors(), "voraviewer: no display can be opened here.\n");
}

// File names are bytes: names that are not valid UTF-8 open under exactly those names (the
// trace names them escaped, one a line). A
// runtime folder whose name Qt cannot keep would put the lock where no later start finds
// it: the viewer says so and ends.
TEST_F(ViewerProcess, FileNamesThatAreNotValidTextAreKept) {
    const std::vector<std::string> names = {"caf\xE9.vor", "\xFF.vor", "cut\xE2\x82.vor",
                                            "caf\xC3\xA9 \xE2\x9C\x93.vor"};
    vora::testing::RecordingFileBuilder b;
    b.UA(1).UA(2);
    for (const std::string& name : names)
        Write(b, name);
    const auto viewer = Start(names, Dir());
    for (const std::string& name : names)
        EXPECT_TRUE(viewer->WaitForOutput(Shown(name), kPatience)) << viewer->Errors();

    const fs::path folder = runtime_.Path() / "run\xE9";
    fs::create_directory(folder);
    chmod(folder.c_str(), 0700);
    const auto refused = Start({"a.vor"}, Dir(), {"XDG_RUNTIME_DIR=" + folder.string()});
    ASSERT_TRUE(refused->Wait(kPatience));
    EXPECT_EQ(refused->ExitCode(), 1);
    EXPECT_NE(refused->Errors().find("is not valid in the file-system encoding and cannot be kept"),
              std::string::npos)
        << refused->Errors();
}

}  // namespace
