// Dialog units: the arithmetic, the base units of a font, and a layout that grows until
// its texts fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>

#include "platform/ui-qt/DialogUnits.h"
#include "testing/TestApplication.h"

namespace {

// With base {7, 17}: x = 7·7/4 = 12.25 → 12, y = 7·17/8 = 14.875 → 15, width = 164·7/4 = 287,
// height = 14·17/8 = 29.75 → 30.
TEST(DialogUnits, ConvertRoundedToPixels) {
    const DialogBaseUnits base{7, 17};
    EXPECT_EQ(DialogUnitsToPixels(base, 7, 7, 164, 14), QRect(12, 15, 287, 30));
    EXPECT_EQ(DialogUnitsToPixels(base, 0, 0, 0, 0), QRect(0, 0, 0, 0));
}

// 80 units at width 5 give 80·5/4 = 100 pixels. Needing 120 takes 6, and 121 takes 7 (140 pixels).
// Needing 0, or having 0 units, leaves the 5 as it was. The height never changes.
TEST(DialogUnits, WidenToFitTakesTheSmallestUnitThatFits) {
    struct Case {
        int width;
        int needed;
        int expected;
    } const cases[] = {{80, 100, 5}, {80, 120, 6}, {80, 121, 7}, {80, 0, 5}, {0, 50, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(WidenToFit({5, 13}, c.width, c.needed).averageCharWidth, c.expected)
            << c.width << ' ' << c.needed;
        EXPECT_EQ(WidenToFit({5, 13}, c.width, c.needed).charHeight, 13);
    }
}

class Layout : public ::testing::Test {
  protected:
    // Font metrics and widgets need an application object, made once for the whole suite.
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
};

TEST_F(Layout, BaseUnitsComeFromTheLettersOfTheFont) {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const DialogBaseUnits base = BaseUnitsOf(metrics);
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The rounded average times 52 may differ from the measured run of letters by up to one pixel
    // per letter.
    EXPECT_NEAR(base.averageCharWidth * 52, letters, 52);
    EXPECT_EQ(base.charHeight, metrics.height());
}

TEST_F(Layout, ADialogGrowsAcrossUntilEveryTextFits) {
    QDialog dialog;
    auto* check = new QCheckBox("A check box with a long text", &dialog);
    auto* status = new QLabel(&dialog);
    // 30 units across for the check box is expected to be too narrow, so Apply must widen the
    // base.
    DialogLayout layout(dialog, 100, 40);
    layout.Place(check, 5, 5, 30, 10);
    // The label shows nothing yet, so only the text given here makes the layout widen for it.
    layout.Place(status, 5, 20, 20, 8, "Finished working !");
    layout.Apply();

    EXPECT_GE(check->width(), check->sizeHint().width());
    EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance("Finished working !"));
    const DialogBaseUnits base = layout.BaseUnits();
    EXPECT_GE(base.averageCharWidth, BaseUnitsOf(dialog.fontMetrics()).averageCharWidth);
    // The fixed size follows the widened units, so the whole dialog grows, not just the controls.
    EXPECT_EQ(dialog.size(), DialogUnitsToPixels(base, 0, 0, 100, 40).size());
    // Narrower by one unit, the check box would be cut.
    EXPECT_LT(
        DialogUnitsToPixels({base.averageCharWidth - 1, base.charHeight}, 0, 0, 30, 10).width(),
        check->sizeHint().width());
}

}  // namespace
