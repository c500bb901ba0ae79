/*
 * Tests the output name built from a recording header, the listing of recording files in a folder,
 * and SameDirectory's folder comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "anonymizer/DirectoryJobController.h"
#include "anonymizer/OutputFileName.h"
#include "anonymizer/PullFileHeader.h"
#include "anonymizer/RecordingFileListing.h"
#include "anonymizer/tests/TempDir.h"
#include "testing/RecordingCatalogue.h"

namespace {

TEST(OutputFileName, IsBuiltFromCaseNameDateAndDeviceAddress) {
    struct Case {
        const char* what;
        std::string caseName;
        uint32_t codePage;
        uint64_t startTime;
        uint64_t ethernetId;
        std::string input;
        std::string expected;
    };
    const uint64_t march7 = vora::testing::StartTimeOf(2020, 3, 7);
    // The name is the upper-cased case name, "_", the start date as YYMMDD, "_", the low 48 bits
    // of EthernetId as 12 hex digits, then the input's extension upper-cased. For example, "ab12",
    // 7 March 2020 and 0x00A0F4123456 with "/in/Case 7.vof" give "AB12_200307_00A0F4123456.VOF".
    const Case cases[] = {
        {"upper-cased", "ab12", 1252, march7, 0x00A0F4123456ull, "/in/Case 7.vof",
         "AB12_200307_00A0F4123456.VOF"},
        {"vor kind", "X", 1252, march7, 0, "/in/a.vor", "X_200307_000000000000.VOR"},
        {"vof2 keeps its kind", "X", 1252, march7, 0, "/in/a.VoF2", "X_200307_000000000000.VOF2"},
        {"empty case name", "", 1252, march7, 0, "/in/a.vor", "_200307_000000000000.VOR"},
        {"only 48 bits", "X", 1252, march7, 0xFFFF00A0F4123456ull, "/in/a.vor",
         "X_200307_00A0F4123456.VOR"},
        {"no escape from the folder", "../up/x", 1252, march7, 0, "/in/a.vor",
         ".._UP_X_200307_000000000000.VOR"},
        {"control characters",
         std::string("a\tb\x7f"
                     "c",
                     5),
         1252, march7, 0, "/in/a.vor", "A_B_C_200307_000000000000.VOR"},
        {"code page to UTF-8", "\x8a\xe9", 1250, march7, 0, "/in/a.vor",
         "\xc5\xa0\xc3\xa9_200307_000000000000.VOR"},
        {"unknown code page as 1252", "\xe9", 99, march7, 0, "/in/a.vor",
         "\xc3\xa9_200307_000000000000.VOR"},
        {"no calendar date", "X", 1252, 0x8000000000000000ull, 0, "/in/a.vor",
         "X_000000_000000000000.VOR"},
    };
    // Slashes and control characters become "_", so a name cannot leave the destination folder.
    // Case names are converted from their code page to UTF-8, with an unknown page read as 1252,
    // and a start time with no calendar date gives 000000.
    for (const Case& c : cases) {
        PullFileHeader header;
        header.CaseName = c.caseName;
        header.CodePage = c.codePage;
        header.StartTime = c.startTime;
        header.EthernetId = c.ethernetId;
        EXPECT_EQ(OutputFileName(header, c.input), c.expected) << c.what;
    }
}

TEST(RecordingFileListing, TakesRegularFilesOfTheChosenKindsVorFirstEachInNameOrder) {
    TempDir dir;
    // ".vof2" counts as a vof file and extensions match in any letter case, while ".txt" and ".vo"
    // do not match.
    for (const char* name : {"b.vof", "a.vof2", "z.VOR", "m.vor", "c.Vof", "notes.txt", "x.vo"}) {
        dir.Write(name, "x");
    }
    // A folder named like a recording is skipped, a symlink to a regular file is taken, and a
    // dangling symlink is skipped.
    std::filesystem::create_directory(dir.Path() / "dir.vor");
    std::filesystem::create_symlink(dir.Path() / "m.vor", dir.Path() / "link.vor");
    std::filesystem::create_symlink(dir.Path() / "missing", dir.Path() / "dangling.vor");

    const auto names = [&dir](bool vor, bool vof) {
        std::vector<std::string> result;
        for (const RecordingFileEntry& e :
             ListRecordingFiles(dir.Path().string() + "/", vor, vof)) {
            EXPECT_EQ(e.path, (dir.Path() / e.name).string());
            result.push_back(e.name);
        }
        return result;
    };
    using Names = std::vector<std::string>;
    // vor files come first, and each kind is in name order. Each path is the folder joined with
    // the name.
    EXPECT_EQ(names(true, true), (Names{"link.vor", "m.vor", "z.VOR", "a.vof2", "b.vof", "c.Vof"}));
    EXPECT_EQ(names(true, false), (Names{"link.vor", "m.vor", "z.VOR"}));
    EXPECT_EQ(names(false, true), (Names{"a.vof2", "b.vof", "c.Vof"}));
    EXPECT_EQ(names(false, false), Names{});
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(ListRecordingFiles(dir.File("nowhere"), true, true).empty());
}

TEST(SameDirectory, ComparesFoldersByIdentityNotBySpelling) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "a");
    std::filesystem::create_directory(dir.Path() / "b");
    std::filesystem::create_directory_symlink(dir.Path() / "a", dir.Path() / "link");
    const std::string a = dir.File("a");
    // The same folder reached through a trailing slash, a symlink, or ".." and "." compares equal,
    // while "A" counts as another name.
    EXPECT_TRUE(SameDirectory(a, a + "/"));
    EXPECT_TRUE(SameDirectory(a, dir.File("link")));
    EXPECT_TRUE(SameDirectory(a, dir.File("b/../a/.")));
    EXPECT_FALSE(SameDirectory(a, dir.File("b")));
    EXPECT_FALSE(SameDirectory(a, dir.File("A")));
    // Two spellings of a folder that does not exist compare equal, but such a folder does not
    // match an existing one, and an empty path does not match it either.
    EXPECT_TRUE(SameDirectory(dir.File("gone"), dir.File("gone/")));
    EXPECT_FALSE(SameDirectory(dir.File("gone"), a));
    EXPECT_FALSE(SameDirectory("", dir.File("gone")));
}

}  // namespace
