/*
 * Tests the message catalogue. Each entry's flags decide how ReportMessage prints it, and an entry
 * prints only on its first report while its stored text can still change.
 */
#include <gtest/gtest.h>

#include "anonymizer/MessageCatalogue.h"

namespace {

TEST(MessageCatalogue, EntryFlagsDecideHowAReportPrints) {
    struct Case {
        const CatalogueEntry& entry;
        bool bit2, error, warning, haltA;
        int32_t number;
    };
    // Expected flags and numbers for a sample of entries; HaltB is false for each one.
    const Case cases[] = {
        {catalogue::S042, true, true, false, false, -1},
        {catalogue::S384, true, false, false, false, -1},
        {catalogue::U001, false, false, true, false, 2},
        {catalogue::E113, false, true, false, true, 5},
        {catalogue::X000, true, true, false, true, -1},
        {catalogue::H018, false, false, false, false, -1},
        {catalogue::H025, true, false, true, false, 9},
        {catalogue::E148, true, true, false, false, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.Bit2, c.bit2) << c.entry.Code;
        EXPECT_EQ(c.entry.IsError, c.error) << c.entry.Code;
        EXPECT_EQ(c.entry.IsWarning, c.warning) << c.entry.Code;
        EXPECT_EQ(c.entry.HaltA, c.haltA) << c.entry.Code;
        EXPECT_FALSE(c.entry.HaltB) << c.entry.Code;
        EXPECT_EQ(c.entry.Number, c.number) << c.entry.Code;
    }
}

TEST(MessageCatalogue, AnEntryPrintsOnceAndKeepsTheLastText) {
    testing::internal::CaptureStdout();
    // S042 prints only its first text. "again" then replaces the stored text, while the later
    // empty text leaves it as it was.
    ReportMessage(catalogue::S042, "boom in thread: worker");
    ReportMessage(catalogue::S042, "again");
    ReportMessage(catalogue::S042, "");
    // S384 is neither an error nor a warning, so it prints nothing, yet it is marked as reported
    // and keeps its text.
    ReportMessage(catalogue::S384, "AppendFileTail failed. fopen(append) failed for /x");
    // An empty text still prints, as the code followed by a space.
    ReportMessage(catalogue::S039, "");
    ReportMessage(catalogue::U004, "careful");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: S042 boom in thread: worker\nError: S039 \nWarning: U004 careful\n");
    EXPECT_EQ(catalogue::S042.Text(), "again");
    EXPECT_TRUE(catalogue::S384.Reported());
    EXPECT_EQ(catalogue::S384.Text(), "AppendFileTail failed. fopen(append) failed for /x");
}

}  // namespace
