// Names that try to rewrite the message that shows them: a line feed that would make one
// name read as two entries, a right-to-left override that would turn the rest of the line
// around, an escape that would drive the terminal, a byte that is not UTF-8. Every program
// shows each such name escaped, on the one line that names it. Each run is a real child
// process; the viewer runs its picture start, which writes its boxes to standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "testing/ChildProcess.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/TempDir.h"

#ifdef VORANONYMIZER_PATH
namespace {

namespace fs = std::filesystem;
using vora::testing::ChildResult;
using vora::testing::RunChild;

constexpr int kTimeLimitSeconds = 300;  // a sanitized viewer on a busy machine starts slowly

struct HostileName {
    std::string raw;
    std::string shown;
};

const HostileName kNames[] = {
    {"new\nline.vor", "new\\nline.vor"},
    {"rtl\xE2\x80\xAEgpj.vor", "rtl\\u202Egpj.vor"},
    {"esc\x1B[2J.vor", "esc\\x1B[2J.vor"},
    {"latin\xE9.vor", "latin\\xE9.vor"},
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// None of the hazards reached the output raw.
void ExpectNothingRaw(const std::string& text) {
    for (const char* raw : {"\x1B", "\xE2\x80\xAE", "\xE9", "\r"})
        EXPECT_EQ(text.find(raw), std::string::npos) << testing::PrintToString(text);
}

class ShownNames : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    vora::testing::TempDir dir_{"vora-names"};
    // The viewer names files by their canonical path.
    const fs::path folder_ = fs::canonical(dir_.Path());
};

TEST_F(ShownNames, TheAnonymizerShowsEachNameEscapedOnItsLine) {
    vora::testing::RecordingFileBuilder b;
    b.UA(1).UA(2);
    const std::string input = dir_.Write("in.vor", b.Bytes());
    for (const HostileName& name : kNames) {
        SCOPED_TRACE(name.shown);
        struct Case {
            std::vector<std::string> arguments;
            std::string line;
        };
        const Case cases[] = {
            {{"/noui", Path(name.raw), Path("out.vor")},
             "Cannot open the input file: " + Path(name.shown) + " (No such file or directory)"},
            {{"/noui", input, Path("missing/" + name.raw)},
             "Cannot create the output file: " + Path("missing/" + name.shown) +
                 " (No such file or directory)"},
            {{"/noui", input, Path("out.vor"), name.raw},
             "Unrecognized argument '" + name.shown + "'."},
            {{"@" + Path(name.raw)}, "File not found: " + Path(name.shown)},
        };
        for (const Case& c : cases) {
            std::vector<std::string> argv = {VORANONYMIZER_PATH};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            const ChildResult r = RunChild(argv, {}, kTimeLimitSeconds);
            EXPECT_NE(r.exitCode, 0);
            EXPECT_TRUE(HasLine(r.error, c.line)) << r.error;
            ExpectNothingRaw(r.error + r.output);
        }
    }
}

TEST_F(ShownNames, VoraregShowsEachNameEscapedOnItsLine) {
    for (const HostileName& name : kNames) {
        const ChildResult r =
            RunChild({VORAREG_PROGRAM, Path(name.raw + ".so")},
                     {"VORA_REGISTRY_DIR=" + Path("registry")}, kTimeLimitSeconds);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.error, "vorareg: " + Path(name.shown + ".so") +
                               ": cannot find the module: No such file or directory\n");
    }
}

#ifdef VORAVIEWER_PATH
class ShownNamesInTheViewer : public ShownNames {
  protected:
    ChildResult RunViewer(const std::vector<std::string>& files) const {
        std::vector<std::string> argv = {VORAVIEWER_PATH};
        argv.insert(argv.end(), files.begin(), files.end());
        return RunChild(argv,
                        {"VORA_VIEWER_PICTURE=" + Path("shown.png"), "QT_QPA_PLATFORM=offscreen",
                         "XDG_CONFIG_HOME=" + Path("config"), "DISPLAY", "WAYLAND_DISPLAY"},
                        kTimeLimitSeconds);
    }
};

// The box for files that cannot be opened lists each on a line of its own.
TEST_F(ShownNamesInTheViewer, TheBoxForFilesThatCannotBeOpenedListsEachNameOnItsLine) {
    std::vector<std::string> files;
    for (const HostileName& name : kNames)
        files.push_back(Path(name.raw));
    const ChildResult r = RunViewer(files);
    EXPECT_EQ(r.exitCode, 4) << r.error;
    EXPECT_TRUE(HasLine(r.error, "Error: 4 files could not be opened:")) << r.error;
    for (const HostileName& name : kNames)
        EXPECT_TRUE(HasLine(r.error, "File " + Path(name.shown) + " not found.")) << r.error;
    ExpectNothingRaw(r.error + r.output);

    // One file alone: its own box.
    const ChildResult one = RunViewer({Path(kNames[0].raw)});
    EXPECT_EQ(one.exitCode, 4) << one.error;
    EXPECT_TRUE(HasLine(one.error, "Error: File " + Path(kNames[0].shown) + " not found."))
        << one.error;
}

// A recording shown under such a name: its window title is one line, nothing turned round,
// and a "[*]" in the name is shown, not taken for Qt's mark of a changed document.
TEST_F(ShownNamesInTheViewer, ARecordingsWindowTitleShowsItsNameEscaped) {
    vora::testing::RecordingFileBuilder b;
    b.UA(1).UA(2);
    const HostileName names[] = {{"all\n\xE2\x80\xAE\x1B\xE9.vor", "all\\n\\u202E\\x1B\\xE9.vor"},
                                 {"bed[*]4.vor", "bed[*]4.vor"}};
    for (const HostileName& name : names) {
        dir_.Write(name.raw, b.Bytes());
        const ChildResult r = RunViewer({Path(name.raw)});
        EXPECT_EQ(r.exitCode, 0) << r.error;
        EXPECT_TRUE(HasLine(r.output, "title: VORA Viewer - [" + Path(name.shown) + "]"))
            << r.output;
        ExpectNothingRaw(r.error + r.output);
    }
}
#endif

}  // namespace
#endif
