// The hover pop-up on the offscreen platform: what it holds, where and how it shows, its
// shape and its fade.
#include "visual/views/CPopupWindow.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

#include "testing/TestApplication.h"
#include "visual/views/tests/FakeComplex.h"
#include "visual/views/tests/FakePlottable.h"

namespace vora::visual {
namespace {

class CPopupWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    // owner_ must be declared first: popup_'s initializer uses it, and owner_ is destroyed last,
    // taking the popup with it as a child.
    QWidget owner_;
    CPopupWindow* popup_ = new CPopupWindow(&owner_);
    ComPtr<testing::FakeComplex> complex_ = testing::FakeComplex::CreateObject();
};

TEST_F(CPopupWindowTest, HoldsOnlyObjectsThatDrawThemselves) {
    testing::Log log;
    auto notDrawable = testing::FakePlottable::CreateObject("x", &log);
    EXPECT_EQ(popup_->SetDrawable(nullptr), E_INVALIDARG);
    EXPECT_EQ(popup_->SetDrawable(complex_->Identity()), S_OK);
    EXPECT_TRUE(popup_->HasDrawable());
    // A rejected object also drops the object held before it.
    EXPECT_EQ(popup_->SetDrawable(notDrawable->Identity()), E_INVALIDARG);
    EXPECT_FALSE(popup_->HasDrawable());
    popup_->ShowAt(100, 100);
    // Without a drawable, ShowAt shows nothing.
    EXPECT_FALSE(popup_->isVisible());
}

TEST_F(CPopupWindowTest, ShowsBesideTheMouseWithoutFocusAndLetsTheMouseThrough) {
    ASSERT_EQ(popup_->SetDrawable(complex_->Identity()), S_OK);
    popup_->ShowAt(100, 120);
    ASSERT_TRUE(popup_->isVisible());
    EXPECT_TRUE(popup_->isWindow());
    // The mouse (100,120) plus the 2-pixel gap gives (102,122); 310x210 is the fake's 300x200 plus
    // the 10-pixel pointer strip.
    EXPECT_EQ(popup_->geometry(), QRect(102, 122, 310, 210));
    const Qt::WindowFlags flags = popup_->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTransparentForInput);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup_->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup_->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(QGuiApplication::focusWindow(), popup_->windowHandle());
    // The shape: the body and the pointer whose tip is the corner at the mouse.
    const QRegion shape = popup_->mask();
    EXPECT_TRUE(shape.contains(QPoint(160, 110)));  // body
    // Mask points are in window coordinates; the tip triangle runs from (0,0) to (10,30) and
    // (30,10).
    EXPECT_TRUE(shape.contains(QPoint(3, 3)));      // near the tip
    // At x 25, the pointer's upper edge from (0,0) to (30,10) is at y about 8, so y 2 lies outside
    // it.
    EXPECT_FALSE(shape.contains(QPoint(25, 2)));    // beside the pointer
    EXPECT_FALSE(shape.contains(QPoint(2, 200)));   // the free strip below it
}

TEST_F(CPopupWindowTest, FlipsLeftOfAMouseNearTheScreensRightEdge) {
    ASSERT_EQ(popup_->SetDrawable(complex_->Identity()), S_OK);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int x = screen.right() - 5;
    popup_->ShowAt(x, 50);
    // left = x - 300 - 2 - 10, so the window ends 2 pixels left of the mouse, and the pointer
    // strip moves to the right side.
    EXPECT_EQ(popup_->geometry(), QRect(x - 312, 52, 310, 210));
    EXPECT_EQ(popup_->Placement().leftMargin, 0);
}

TEST_F(CPopupWindowTest, PaintsTheOutlineAndTheObjectInItsBody) {
    ASSERT_EQ(popup_->SetDrawable(complex_->Identity()), S_OK);
    popup_->ShowAt(100, 120);
    const QImage image = popup_->grab().toImage();
    // The body starts at the 10-pixel left and top margins of the unflipped placement.
    EXPECT_EQ(complex_->drawnIn, (RECT{10, 10, 310, 210}));
    EXPECT_EQ(complex_->drawParam, "");
    EXPECT_EQ(image.pixelColor(160, 110), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 100), QColor(128, 128, 128));  // the body's left edge
    EXPECT_EQ(image.pixelColor(20, 100), popup_->palette().color(QPalette::Base));
}

TEST_F(CPopupWindowTest, FadesInOverElevenTicksToTwoHundredAndTwenty) {
    ASSERT_EQ(popup_->SetDrawable(complex_->Identity()), S_OK);
    popup_->ShowAt(100, 120);
    EXPECT_EQ(popup_->Alpha(), 0);
    EXPECT_TRUE(popup_->Fading());
    int ticks = 0;
    // The cap of 100 makes a fade that never ends fail the test instead of hanging it.
    while (popup_->Fading() && ticks < 100) {
        popup_->FadeStep();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(popup_->Alpha(), 220);
    EXPECT_NEAR(popup_->windowOpacity(), 220 / 255.0, 0.01);
    // A new show starts again from transparent.
    popup_->FadeStep();
    popup_->ShowAt(300, 300);
    EXPECT_EQ(popup_->Alpha(), 0);
    EXPECT_TRUE(popup_->Fading());
}

}  // namespace
}  // namespace vora::visual
