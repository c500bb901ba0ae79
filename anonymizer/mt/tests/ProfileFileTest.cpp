/*
 * Checks that ReadProfileInt finds keys only in the named section, tolerates case, blanks and
 * CRLF, parses each value form, and falls back to the default.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "anonymizer/mt/MTKernel.h"
#include "anonymizer/mt/ProfileFile.h"
#include "anonymizer/tests/TempDir.h"

namespace {

TEST(ProfileFile, ReadsTheKeyOfItsSectionOnly) {
    TempDir dir;
    const std::string path = dir.Write("RTOS.INI",
                                       "; trace levels\n"
                                       "[Other]\n"
                                       "Trace.Thread=3\n"
                                       "[ messages ]\r\n"
                                       "trace.thread = 42 \r\n"
                                       "Trace.Negative=-7\n"
                                       "Trace.Digits=12abc\n"
                                       "Trace.Text=abc\n");
    struct Case {
        const char* key;
        int expected;
    };
    // "Trace.Thread" gives 42 from the spaced, lower-case section, not 3 from [Other]. "12abc"
    // stops at its letters, "abc" has no digits, and a missing key yields the default 16.
    const Case cases[] = {
        {"Trace.Thread", 42}, {"Trace.Negative", -7}, {"Trace.Digits", 12},
        {"Trace.Text", 0},    {"Trace.Missing", 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProfileInt(path, "Messages", c.key, 16), c.expected) << c.key;
    }
    EXPECT_EQ(ReadProfileInt(dir.File("none.ini"), "Messages", "Trace.Thread", 16), 16);
}

TEST(ProfileFile, TheKernelsTraceLevelDefaultsToSixteen) {
    // The test runs where no RTOS.INI lies.
    EXPECT_EQ(MTKernel::TraceLevel(), 16);
}

}  // namespace
