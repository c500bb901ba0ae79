// Two rich recordings loaded by vora-dump through the registry the build wrote, compared
// with their expected dumps. VORA_UPDATE_GOLDEN=1 writes the dumps instead (review them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "testing/AsyncChild.h"
#include "testing/ChildProcess.h"
#include "testing/RecordingCatalogue.h"
#include "testing/TempDir.h"

namespace vora::testing {
namespace {

// Runs vora-dump on the file and gives what it printed. The child uses the build's own
// registry, and local time pinned one hour east of UTC so that the start times do not
// depend on the machine.
std::string Dump(const std::string& file, const char* option = nullptr) {
    std::vector<std::string> argv{VORA_DUMP_PROGRAM};
    if (option)
        argv.emplace_back(option);
    argv.push_back(file);
    const ChildResult run = RunChild(argv, {"VORA_REGISTRY_DIR", "VORA_UTC_OFFSET_MINUTES=60"});
    return run.exitCode == 0 ? run.output : run.output + "<vora-dump failed>";
}

void CheckGolden(const RecordingFileBuilder& b, const std::string& name, const TempDir& dir) {
    std::string file = dir.File(name + ".vor");
    b.WriteFile(file);
    std::string actual = Dump(file);
    std::string golden = std::string(VORA_GOLDEN_DIR) + "/" + name + ".json";
    if (const char* update = std::getenv("VORA_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, ReadFileText(golden)) << "expected output: " << golden;
}

class GoldenLoad : public ::testing::Test {
  protected:
    TempDir files_{"vora-golden"};
};

TEST_F(GoldenLoad, ContentVersion8) {
    CheckGolden(RichContentVersion8(), "rich-content-version-8", files_);
}

TEST_F(GoldenLoad, ContentVersion10) {
    CheckGolden(RichContentVersion10(), "rich-content-version-10", files_);
}

// --quiet loads as fully as the dump does but prints only the result, also for a load
// that fails.
TEST_F(GoldenLoad, QuietPrintsOnlyTheResult) {
    std::string file = files_.File("quiet.vor");
    RichContentVersion10().WriteFile(file);
    EXPECT_EQ(Dump(file, "--quiet"), "{\"result\":\"0x00000001\",\"error\":null}\n");
    const std::string quiet = Dump(files_.File("missing.vor"), "--quiet");
    EXPECT_EQ(quiet.find('\n'), quiet.size() - 1) << quiet;
    EXPECT_EQ(quiet.rfind("{\"result\":\"0x8", 0), 0u) << quiet;
    EXPECT_NE(quiet.find("missing.vor not found.\"}"), std::string::npos) << quiet;
}

// A timed --quiet load is the load alone: the page module, and the toolkit with it, stay out.
// The dynamic linker names every library it maps, the load's own modules included.
TEST_F(GoldenLoad, QuietLoadsNoToolkit) {
    const std::string file = files_.File("quiet.vor");
    RichContentVersion10().WriteFile(file);
    AsyncChild run({VORA_DUMP_PROGRAM, "--quiet", file}, {"VORA_REGISTRY_DIR", "LD_DEBUG=files"});
    ASSERT_TRUE(run.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(run.ExitCode(), 0);
    const std::string loaded = run.Errors();
    EXPECT_NE(loaded.find("/VorAdapter.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libQt"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("/VoraDumpPages.so"), std::string::npos) << loaded;
}

// --html prints a page as the HTML view shows it: a note's markup stays text, and the
// information page shows the patient data.
TEST_F(GoldenLoad, HtmlPagesKeepRecordingTextsAsText) {
    const std::string hostile = "<img src=x> <a href=\"vora-offset:1\">x</a> & ]]>";
    RecordingFileBuilder b = SmallRecording();
    b.EventLog1(1, 500, 0, 0, event_data::Text16(hostile));
    b.PatientText(format::RecordId::PatientDataName, "Jane <Doe>");
    const std::string file = files_.File("hostile.vor");
    b.WriteFile(file);
    auto page = [&](const char* which) {
        const ChildResult run = RunChild({VORA_DUMP_PROGRAM, "--html", which, file},
                                         {"VORA_REGISTRY_DIR", "VORA_UTC_OFFSET_MINUTES=60"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    };
    const std::string events = page("events");
    EXPECT_NE(events.find("&lt;img src=x&gt; &lt;a href=\"vora-offset:1\"&gt;x&lt;/a&gt; "
                          "&amp; ]]&gt;</a>"),
              std::string::npos)
        << events;
    EXPECT_EQ(events.find("<img src=x"), std::string::npos);
    EXPECT_EQ(events.find("<a href=\"vora-offset:1\""), std::string::npos);
    EXPECT_NE(page("info").find("<b>Jane &lt;Doe&gt;</b>"), std::string::npos);
    EXPECT_NE(
        RunChild({VORA_DUMP_PROGRAM, "--html", "nothing", file}, {"VORA_REGISTRY_DIR"}).exitCode,
        0);
}

}  // namespace
}  // namespace vora::testing
