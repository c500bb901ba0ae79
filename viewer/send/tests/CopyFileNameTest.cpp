// The copy's name reaches the mail client in the subject and the attachment: whatever the
// recording is called, only a plain name may come out.
#include <gtest/gtest.h>

#include <regex>

#include "viewer/send/CopyFileName.h"

namespace {

struct NameCase {
    std::string source;
    std::string copy;
};

TEST(CopyFileNameTest, KeepsPlainNamesAndReducesEverythingElse) {
    const std::vector<NameCase> cases = {
        {"/data/case1.vor", "case1.VOF"},
        {"relative/Case-2_b.VOF2", "Case-2_b.VOF"},
        {"/data/case 1.vor", "case_1.VOF"},
        {"/data/x',attachment='y',z='.vor", "x_attachment_y_z.VOF"},
        {"/data/say \"hi\" 'there'.vor", "say_hi_there.VOF"},
        {"/data/-rf.vor", "rf.VOF"},
        {"--attach=secret.vor", "attach_secret.VOF"},
        {"/data/.vor", "vor.VOF"},
        {"/data/a.b.c.vor", "a.b.c.VOF"},
        {"/data/M\xc3\xbcller, Anna.vor", "M_ller_Anna.VOF"},
        {"/data/line\nbreak\t.vor", "line_break.VOF"},
        {"/data/''''.vor", "recording.VOF"},
        {"/data/", "recording.VOF"},
        {"", "recording.VOF"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(CopyFileName(c.source), c.copy) << c.source;
    }
}

TEST(CopyFileNameTest, LongNamesAreCutAndStayPlain) {
    const std::regex plain("[A-Za-z0-9][A-Za-z0-9._-]*\\.VOF");
    for (const std::string& stem :
         {std::string(300, 'a'), std::string(63, 'b') + "..." + std::string(200, 'c'),
          "-" + std::string(299, '\'')}) {
        const std::string copy = CopyFileName("/data/" + stem + ".vor");
        EXPECT_LE(copy.size(), kCopyNameStemLimit + 4) << copy;
        EXPECT_TRUE(std::regex_match(copy, plain)) << copy;
    }
    EXPECT_EQ(CopyFileName("/data/" + std::string(300, 'a') + ".vor"),
              std::string(kCopyNameStemLimit, 'a') + ".VOF");
    // A cut that ends on a dot does not leave "name..VOF".
    EXPECT_EQ(CopyFileName("/data/" + std::string(63, 'b') + "...cc.vor"),
              std::string(63, 'b') + ".VOF");
}

}  // namespace
