// The print preview with a fake printout of three pages on the offscreen platform: pages in
// their own orientations, the toolbar, and a previewed page against the same page printed.
#include "viewer/print/PrintPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include "platform/com/ErrorInfo.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempDir.h"
#include "testing/TestApplication.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/failures/FailureText.h"
#include "viewer/print/PrintRun.h"
#include "viewer/tests/FakePrintoutPages.h"
#include "viewer/tests/PageRaster.h"

namespace {

// Every test drives a preview of the three fake pages, on a printer built from an empty list.
class PrintPreviewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    SharedPrinter printer_{PrinterList{}};
    ScriptedPrompt prompt_;
    FakePrintoutPages pages_;
    std::vector<int> commands_;
    // Declared last because it takes references to the members above; each command the preview
    // hands on is appended to commands_.
    PrintPreview preview_{pages_, printer_, prompt_, [this](int id) { commands_.push_back(id); }};
};

// Previous on the first page and Next on the last leave the page where it is; the matching button
// is disabled there.
TEST_F(PrintPreviewTest, PagesInTheirOrientationsAndButtonsDisabledAtTheEnds) {
    ASSERT_TRUE(preview_.Start());
    EXPECT_EQ(preview_.TotalPages(), 3);
    QAction* previous = preview_.Action(command::kPreviousPage);
    QAction* next = preview_.Action(command::kNextPage);
    const struct {
        // A null step checks the state Start leaves.
        void (PrintPreview::*step)();
        // Pages are counted from zero.
        LONG page;
        QPageLayout::Orientation orientation;
        bool previousEnabled, nextEnabled;
    } steps[] = {
        {nullptr, 0, QPageLayout::Portrait, false, true},
        {&PrintPreview::Previous, 0, QPageLayout::Portrait, false, true},
        {&PrintPreview::Next, 1, QPageLayout::Landscape, true, true},
        {&PrintPreview::Next, 2, QPageLayout::Landscape, true, false},
        {&PrintPreview::Next, 2, QPageLayout::Landscape, true, false},
        {&PrintPreview::Previous, 1, QPageLayout::Landscape, true, true},
    };
    for (const auto& s : steps) {
        if (s.step) {
            (preview_.*s.step)();
        }
        SCOPED_TRACE(s.page);
        EXPECT_EQ(preview_.CurrentPage(), s.page);
        EXPECT_EQ(preview_.Orientation(), s.orientation);
        EXPECT_EQ(previous->isEnabled(), s.previousEnabled);
        EXPECT_EQ(next->isEnabled(), s.nextEnabled);
    }
    // Each page was drawn once per showing, never for a step that went nowhere.
    EXPECT_EQ(pages_.printed, (std::vector<LONG>{0, 1, 2, 1}));
    EXPECT_TRUE(prompt_.Shown().empty());
}

// Every toolbar entry must carry an icon. Triggering Print and Close does nothing in the preview
// itself; it passes each command id out, in order.
TEST_F(PrintPreviewTest, TheToolbarReadsAsTheViewersAndHandsOnPrintAndClose) {
    std::vector<std::string> texts;
    for (const QAction* action : preview_.Toolbar()->actions()) {
        texts.push_back(action->text().toStdString());
        EXPECT_FALSE(action->icon().isNull()) << texts.back();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Print...", "Previous page", "Next page", "Close"}));
    EXPECT_EQ(preview_.Toolbar()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    preview_.Action(command::kPrint)->trigger();
    preview_.Action(command::kClosePreview)->trigger();
    EXPECT_EQ(commands_, (std::vector<int>{command::kPrint, command::kClosePreview}));
}

TEST_F(PrintPreviewTest, APageThatFailsShowsTheErrorBox) {
    // The zero-based index 1 is the second page, which the box names "Page 2".
    pages_.failingPage = 1;
    ASSERT_TRUE(preview_.Start());
    preview_.Next();
    EXPECT_EQ(preview_.CurrentPage(), 1);
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(prompt_.Shown()[0].caption, "Error");
    EXPECT_NE(prompt_.Shown()[0].text.find("Page 2"), std::string::npos);
    // While the failed page is current, no sheet is drawn.
    EXPECT_TRUE(preview_.SheetRect().isEmpty());
    // The other pages still show.
    preview_.Next();
    EXPECT_FALSE(preview_.SheetRect().isEmpty());
}

// Neither a page nor the start shows an earlier, unrelated failure's text.
TEST_F(PrintPreviewTest, TheBoxNeverShowsAnEarlierFailure) {
    // Sets stale error information just before each failing call, so a box that quoted it would
    // contain "not registered".
    const auto earlierFailure = [] {
        SetErrorInfo(0,
                     CreateErrorInfo("The class {1234} is not registered.", "Earlier", {}).Get());
    };
    pages_.failingPage = 1;
    ASSERT_TRUE(preview_.Start());
    earlierFailure();
    preview_.Next();
    // Makes the page count fail, so the second Start fails too. Both boxes must carry E_FAIL's
    // system text.
    pages_.countResult = E_FAIL;
    earlierFailure();
    EXPECT_FALSE(preview_.Start());
    ASSERT_EQ(prompt_.Shown().size(), 2u);
    for (const PromptMessage& box : prompt_.Shown()) {
        EXPECT_EQ(box.text.find("not registered"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(SystemMessageText(E_FAIL)), std::string::npos) << box.text;
    }
}

// What the preview shows is what the printer gets: the grab of a previewed landscape page
// matches that page printed to PDF and rasterised at the size of the previewed sheet.
TEST_F(PrintPreviewTest, APreviewedPageLooksLikeThePrintedPage) {
    preview_.resize(900, 700);
    ASSERT_TRUE(preview_.Start());
    // Moves to page index 1, which the first test shows is landscape.
    preview_.Next();
    const QImage grab = preview_.Area()->grab().toImage();
    // The sheet's place within the area, used to cut the page out of the grab.
    const QRect sheet = preview_.SheetRect();
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_GT(sheet.width(), sheet.height());

    vora::testing::TempDir dir("vora-preview");
    PrintSettings settings = printer_.Settings();
    settings.outputFile = dir.File("page.pdf");
    // Prints to page.pdf instead of a queue; an empty string from RunPrintJob counts as success.
    ASSERT_EQ(RunPrintJob(pages_, PrintChoice{settings, 2, 2}, "page",
                          ReadViewerEnvironment().spoolFolder),
              "");
    // Rasterising at exactly the sheet's pixel size makes the blocks of both pictures line up for
    // the comparison.
    const QImage printed = RasterisePdfPage(settings.outputFile, 1, sheet.size(), dir.Path());
    ASSERT_EQ(printed.size(), sheet.size());
    ExpectSameWithinAntiAliasing(grab.copy(sheet), printed);
}

}  // namespace
