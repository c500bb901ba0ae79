// Two rich recordings loaded by vora-dump through the registry the build wrote, compared
// with their expected dumps. VORA_UPDATE_GOLDEN=1 writes the dumps instead (review them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/vora-dump/tests/RichRecordings.h"

namespace vora::testing {
namespace {

// Runs vora-dump on the file and gives what it printed. The child uses the build's own
// registry, and local time pinned one hour east of UTC so that the start times do not
// depend on the machine.
std::string Dump(const std::string& file) {
    const ChildResult run =
        RunChild({VORA_DUMP_PROGRAM, file}, {"VORA_REGISTRY_DIR", "VORA_UTC_OFFSET_MINUTES=60"});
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
    CheckGolden(RichRecordingVersion8(), "rich-content-version-8", files_);
}

TEST_F(GoldenLoad, ContentVersion10) {
    CheckGolden(RichRecordingVersion10(), "rich-content-version-10", files_);
}

}  // namespace
}  // namespace vora::testing
