// The viewer's window as a real X server keeps it, under a window manager (run through
// tools/tests/with-window-manager.sh): a widget that leaves part of its area unpainted shows
// there whatever the window held before, which the offscreen platform hides. After the view
// commands, the preview and an arrangement come and go, the screen shows what it showed
// before, and no block of the window is left as it was never painted. The pictures are kept
// in the test artefacts for a person to look at.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/trace/StillComing.h"

namespace {

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";
// Bounds of the waits for the screen; a loaded machine takes long, a fault never ends them.
constexpr int kWaitMs = 60000;
// Grabs in a row that must agree before the screen counts as settled.
constexpr int kSteadyGrabs = 5;
// A black square this large is no part of what the viewer draws: the window's fresh pixels.
constexpr int kUnpaintedSide = 12;

// The top left corner of the largest square of pure black, and its side.
struct BlackSquare {
    QPoint corner;
    int side = 0;
};

BlackSquare LargestBlackSquare(const QImage& image) {
    BlackSquare largest;
    std::vector<int> above(static_cast<size_t>(image.width()) + 1, 0);
    std::vector<int> row(above.size(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const size_t i = static_cast<size_t>(x) + 1;
            row[i] = (pixels[x] & 0xFFFFFF) == 0
                         ? 1 + std::min({row[i - 1], above[i], above[i - 1]})
                         : 0;
            if (row[i] > largest.side) {
                largest.side = row[i];
                largest.corner = QPoint(x - row[i] + 1, y - row[i] + 1);
            }
        }
        std::swap(row, above);
    }
    return largest;
}

// Where two pictures of one size differ, and in how many pixels.
struct Difference {
    QRect bounds;
    int pixels = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size()) {
        d.bounds = QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
        d.pixels = -1;
        return d;
    }
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF)) {
                ++d.pixels;
                d.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return d;
}

std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" +
           std::to_string(r.x()) + ", " + std::to_string(r.y()) + ")";
}

class WindowPaint : public vora::testing::PipelineTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs an X server and a window manager "
                            "(tools/tests/with-window-manager.sh); the platform is "
                         << QGuiApplication::platformName().toStdString();
        }
        PipelineTest::SetUp();
        ASSERT_EQ(vora::testing::RegisterModule(VORA_VISUAL_MODULE), S_OK);
        // The pointer stays off the window: a hover would show in the pictures.
        QCursor::setPos(0, 0);
        frame_.setGeometry(40, 40, 1100, 860);
        std::filesystem::remove_all(kArtefacts);
        std::filesystem::create_directories(kArtefacts);
    }

    // Shows the frame and opens the file before the window is first painted, as the viewer
    // starts: what the window never paints keeps the server's fresh pixels.
    void ShowAndOpen(const char* file) {
        frame_.show();
        frame_.OpenFile(file);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    }

    CVorFrame* Current() const {
        const QMdiSubWindow* current = frame_.Area()->currentSubWindow();
        return current ? dynamic_cast<CVorFrame*>(current->widget()) : nullptr;
    }

    // The frame's window as the X server holds it now.
    QImage Screen() const {
        QCoreApplication::processEvents();
        return frame_.screen()
            ->grabWindow(frame_.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    void Keep(const QImage& image, const std::string& name) const {
        image.save(QString::fromStdString(kArtefacts + "/" + name + ".png"));
    }

    // The screen once the pages are built (they fill in on worker threads) and it has
    // stopped changing, kept under `name`; it holds no block that was never painted, and it
    // is what the widgets paint now, as a window made afresh in this state would show.
    QImage Settled(const std::string& name) {
        QImage last = Screen();
        int steady = 0;
        const bool settled = QTest::qWaitFor(
            [&] {
                const QImage now = Screen();
                steady = now == last && !StillComing(frame_) ? steady + 1 : 0;
                last = now;
                return steady >= kSteadyGrabs;
            },
            kWaitMs);
        Keep(last, name);
        EXPECT_TRUE(settled) << name << ": the screen kept changing";
        const BlackSquare black = LargestBlackSquare(last);
        EXPECT_LT(black.side, kUnpaintedSide)
            << name << ": a block the window never painted, "
            << Describe(QRect(black.corner, QSize(black.side, black.side)));
        // The widgets paint into a picture of their own; what they leave unpainted there is
        // not what the screen kept.
        const QImage painted = frame_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Difference stale = Compare(painted, last);
        if (stale.pixels != 0) {
            Keep(painted, name + "-painted");
            ADD_FAILURE() << name << ": the screen keeps " << stale.pixels
                          << " pixels the widgets no longer paint, within "
                          << Describe(stale.bounds);
        }
        return last;
    }

    // Waits for the screen to show `expected` again; keeps what it shows instead.
    void ExpectShows(const QImage& expected, const std::string& name) {
        QImage now;
        const bool same = QTest::qWaitFor(
            [&] {
                now = Screen();
                return now == expected;
            },
            kWaitMs);
        if (!same) {
            Keep(now, name);
            const Difference d = Compare(expected, now);
            ADD_FAILURE() << name << ": the screen differs from before in " << d.pixels
                          << " pixels within " << Describe(d.bounds) << " (picture kept)";
        }
    }

    const std::string kArtefacts = VORA_TEST_ARTEFACT_DIR "/window-paint";
    ScriptedPrompt prompt_;
    CVorFrameFactory windows_{prompt_, ReadViewerEnvironment().spoolFolder};
    MainFrame frame_{prompt_, windows_};
};

TEST_F(WindowPaint, TheWindowPaintsWholeThroughViewCommandsThePreviewAndArrangements) {
    ShowAndOpen(kDemo);
    ASSERT_NE(Current(), nullptr) << testing::PrintToString(prompt_.Texts());
    const QImage opened = Settled("opened");

    // The pages go and come back beside charts of the same height: the same picture.
    QTest::keyClick(&frame_, Qt::Key_F2);
    Settled("without-pages");
    QTest::keyClick(&frame_, Qt::Key_F2);
    ExpectShows(opened, "after-F2-twice");
    Settled("after-F2-twice");

    frame_.OnCommand(command::kPrintPreview);
    ASSERT_TRUE(Current()->Previewing());
    Settled("preview");
    frame_.OnCommand(command::kPrintPreview);
    ASSERT_FALSE(Current()->Previewing());
    ExpectShows(opened, "after-the-preview");
    Settled("after-the-preview");

    // A chart made shorter and tall again may stand a pixel away (its place is kept in
    // pixels of its scale): from here on the screen is held to what the widgets paint.
    QTest::keyClick(&frame_, Qt::Key_F3);
    Settled("without-overview");
    QTest::keyClick(&frame_, Qt::Key_F3);
    Settled("after-F3-twice");

    frame_.OnCommand(command::kTileVertically);
    ASSERT_FALSE(frame_.Area()->currentSubWindow()->isMaximized());
    Settled("tiled");
    frame_.OnCommand(command::kCascade);
    Settled("cascaded");
    frame_.Area()->currentSubWindow()->showMaximized();
    Settled("maximised-again");
    EXPECT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
}

}  // namespace
