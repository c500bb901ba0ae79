// The message box on the screen: a text of any length leaves the box on the screen with its
// OK button, showing the text's first line and its last lines. The print chooser as it opens:
// the page range it offers for a printout of a given length.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>
#include <string>

#include "platform/ui-qt/QtPrompt.h"
#include "testing/ScriptedModalRunner.h"
#include "testing/TestApplication.h"

namespace {

struct ShownBox {
    QRect frame;
    QRect okButton;
    QString text;
};

// Shows `text` in a box and notes where the box and its OK button were, then presses OK.
ShownBox Show(const std::string& text) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        shown = {box->frameGeometry(), QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()),
                 box->text().remove(u'\u200B')};
        ok->click();
    });
    QtPrompt prompt;
    EXPECT_EQ(prompt.ShowMessage({text, "Error", PromptButtons::kOk, PromptIcon::kError}),
              PromptAnswer::kOk);
    return shown;
}

TEST(QtPrompt, ABoxFitsTheScreenWithItsButtonWhateverTheTextsLength) {
    vora::testing::EnsureTestApplication();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string lines = "The printout cannot be handed to the printer \"ward\".";
    for (int i = 1; i <= 3000; ++i) {
        lines += "\nlp: line " + std::to_string(i) + " of the error output";
    }
    const struct {
        const char* name;
        std::string text;
        const char* last;  // the shown text ends with it
    } cases[] = {
        {"3,000 lines", lines, "lp: line 3000 of the error output"},
        {"one line of 100,000 characters", "Failed.\n" + std::string(99990, 'x') + "the end",
         "the end"},
        {"a short text", "Failed.\nNo space left on device", "Failed.\nNo space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownBox shown = Show(c.text);
        ASSERT_FALSE(shown.frame.isEmpty()) << "no box was shown";
        EXPECT_TRUE(screen.contains(shown.frame))
            << shown.frame.x() << "," << shown.frame.y() << " " << shown.frame.width() << "x"
            << shown.frame.height();
        EXPECT_TRUE(screen.contains(shown.okButton));
        EXPECT_TRUE(shown.text.startsWith(QString::fromStdString(c.text.substr(0, 7))))
            << shown.text.left(80).toStdString();
        EXPECT_TRUE(shown.text.endsWith(c.last)) << shown.text.right(80).toStdString();
    }
}


struct OpenedRange {
    int minPage = -1;
    int maxPage = -1;
    int fromPage = -1;
    int toPage = -1;
    QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::Selection;
    bool pageRangeOffered = false;
    bool selectionOffered = true;
};

// Opens the chooser for a printout of `pages` pages and cancels it, keeping what it offered.
OpenedRange OpenChooser(int pages) {
    vora::testing::EnsureTestApplication();
    ScriptedModalRunner modal;
    OpenedRange seen;
    modal.OnOpen([&seen](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        ASSERT_NE(print, nullptr);
        seen = {print->minPage(),
                print->maxPage(),
                print->fromPage(),
                print->toPage(),
                print->printRange(),
                print->testOption(QAbstractPrintDialog::PrintPageRange),
                print->testOption(QAbstractPrintDialog::PrintSelection)};
    });
    QtPrompt prompt(nullptr, modal);
    PrintSettings pdf;
    pdf.outputFile = "unused.pdf";  // cancelled: nothing is written
    EXPECT_EQ(prompt.ChoosePrint({pdf, pages}), std::nullopt);
    EXPECT_EQ(modal.Titles().size(), 1u);
    return seen;
}

TEST(QtPromptPrintChooser, OffersEveryPageFromTheFirstToTheLast) {
    for (const int pages : {8, 1}) {
        SCOPED_TRACE(pages);
        const OpenedRange seen = OpenChooser(pages);
        EXPECT_EQ(seen.minPage, 1);
        EXPECT_EQ(seen.maxPage, pages);
        EXPECT_EQ(seen.fromPage, 1);
        EXPECT_EQ(seen.toPage, pages);
        EXPECT_EQ(seen.range, QAbstractPrintDialog::AllPages);
        EXPECT_TRUE(seen.pageRangeOffered);
        EXPECT_FALSE(seen.selectionOffered);
    }
}

}  // namespace
