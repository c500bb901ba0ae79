// The real recording window on the offscreen platform, with the display module and the load
// modules of a private registry: what it shows of the demo recording, how the View menu
// changes that, and the scale a later window opens with. The pictures are kept in the test
// artefacts for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include <fstream>
#include <sstream>

#include "platform/registry/RegHive.h"
#include "platform/text/PrintableText.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/trace/OpenTrace.h"
#include "visual/plot/PlotWindow.h"

namespace {

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";
constexpr QRgb kPink = qRgb(255, 224, 224);
constexpr QRgb kUterineStripe = qRgb(224, 224, 224);

int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == colour;
        }
    }
    return n;
}

class RecordingWindowShown : public vora::testing::PipelineTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        PipelineTest::SetUp();
        ASSERT_EQ(vora::testing::RegisterModule(VORA_VISUAL_MODULE), S_OK);
        frame_.resize(1280, 900);
        frame_.show();
    }
    CVorFrame* Current() const {
        const QMdiSubWindow* current = frame_.Area()->currentSubWindow();
        return current ? dynamic_cast<CVorFrame*>(current->widget()) : nullptr;
    }
    // The recording window as the screen shows it, kept under `name`.
    QImage Grab(const char* name) {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage image = Current()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::filesystem::create_directories(VORA_TEST_ARTEFACT_DIR);
        image.save(QString(VORA_TEST_ARTEFACT_DIR "/recording-window-%1.png").arg(name));
        return image;
    }

    ScriptedPrompt prompt_;
    CVorFrameFactory windows_{prompt_, ReadViewerEnvironment().spoolFolder};
    MainFrame frame_{prompt_, windows_};
};

TEST_F(RecordingWindowShown, TheDemoShowsItsBandsAndPagesAndTheViewCommandsChangeThem) {
    frame_.OpenFile(kDemo);
    ASSERT_NE(Current(), nullptr) << testing::PrintToString(prompt_.Texts());
    EXPECT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
    const QImage shown = Grab("demo");
    const auto* tabs = Current()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Event Log");
    EXPECT_EQ(tabs->tabText(1), "Info");
    EXPECT_EQ(tabs->tabText(2), "ECG Average");
    const int pink = Count(shown, kPink);
    const int uterine = Count(shown, kUterineStripe);
    EXPECT_GT(pink, 5000);
    EXPECT_GT(uterine, 2000);

    // F3 through the frame's shortcut: the overview goes and the main chart takes its room.
    QTest::keyClick(&frame_, Qt::Key_F3);
    VARIANT_BOOL overview = VARIANT_TRUE;
    Current()->View().MultiView()->get_OverviewVisible(&overview);
    EXPECT_EQ(overview, VARIANT_FALSE);
    EXPECT_FALSE(frame_.Actions().Action(command::kOverview)->isChecked());
    const QImage noOverview = Grab("no-overview");
    EXPECT_GT(Count(noOverview, kPink), pink);

    // 3 cm/min: the five minutes before the right edge take three times the paper.
    frame_.Actions().Action(command::kScale3cm)->trigger();
    EXPECT_TRUE(frame_.Actions().Action(command::kScale3cm)->isChecked());
    const QImage fast = Grab("3cm");
    EXPECT_GT(Count(fast, kPink), 2 * Count(noOverview, kPink));
}

TEST_F(RecordingWindowShown, AScaleChoiceIsStoredAndTheNextWindowOpensWithIt) {
    vora::testing::RecordingFileBuilder b;
    b.UA(1).UA(2).UA(3);
    const std::string other = Write(b, "other.vor");
    frame_.OpenFile(kDemo);
    ASSERT_NE(Current(), nullptr);
    frame_.Actions().Action(command::kScale2cm)->trigger();
    frame_.Actions().Action(command::kRate30To240)->trigger();
    frame_.OpenFile(other);
    ASSERT_EQ(frame_.Area()->subWindowList().size(), 2);
    ComPtr<IViewConfiguration> settings;
    ASSERT_EQ(Current()->View().MultiView()->get_Configuration(&settings), S_OK);
    LONG timeScale = 0;
    EHRScale hrScale = hrs50to210;
    settings->get_TimeScale(&timeScale);
    settings->get_HRScaleType(&hrScale);
    EXPECT_EQ(timeScale, 2);
    EXPECT_EQ(hrScale, hrs30to240);
    EXPECT_TRUE(frame_.Actions().Action(command::kScale2cm)->isChecked());
    EXPECT_TRUE(prompt_.Shown().empty()) << testing::PrintToString(prompt_.Texts());
}

TEST_F(RecordingWindowShown, WhatCannotBeShownIsSaidAndLeavesNoWindow) {
    vora::testing::RecordingFileBuilder b;
    b.UA(1).UA(2).UA(3);
    uint8_t unknownId = 0x02;
    b.Raw({&unknownId, 1});
    const std::string damaged = Write(b, "damaged.vor");
    const std::string notes = Dir() + "/notes.txt";
    std::ofstream(notes) << "Shift notes, not a recording.\n";
    const struct {
        std::string path;
        bool shown;
        PromptMessage box;
    } rows[] = {
        // The display's own text for a file it cannot read.
        {Dir() + "/missing.vor",
         false,
         {"File " + Dir() + "/missing.vor not found.", "Error", PromptButtons::kOk,
          PromptIcon::kError}},
        {notes,
         false,
         {"File type not recognized.", "Error", PromptButtons::kOk, PromptIcon::kError}},
        {damaged,
         true,
         {"There was a problem opening the recording.\nPlease review Event Log for details.",
          "Warning", PromptButtons::kOk, PromptIcon::kExclamation}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        prompt_.Clear();
        const int before = static_cast<int>(frame_.Area()->subWindowList().size());
        frame_.OpenFile(row.path);
        EXPECT_EQ(frame_.Area()->subWindowList().size(), before + (row.shown ? 1 : 0));
        EXPECT_EQ(prompt_.Shown(), std::vector<PromptMessage>{row.box})
            << testing::PrintToString(prompt_.Texts());
    }
}

TEST_F(RecordingWindowShown, DamagedStoredSettingsGiveOneWarningAndTheFileStillOpens) {
    const std::string hive = RegHiveFilePath(HKEY_CURRENT_USER);
    std::ofstream(hive) << "\x01 not a hive at all\n";
    frame_.OpenFile(kDemo);
    EXPECT_NE(Current(), nullptr);
    EXPECT_EQ(prompt_.Texts(),
              std::vector<std::string>{"The view settings cannot be read from \"" + hive +
                                       "\".\nThe configuration registry database is corrupt."
                                       "\nThe default settings are used."});
}

// A settings file replaced by a folder: the start and the end each say which file and why.
TEST_F(RecordingWindowShown, ASettingsFileThatIsAFolderIsNamedWithTheReasonAtStartAndEnd) {
    const std::string hive = RegHiveFilePath(HKEY_CURRENT_USER);
    std::filesystem::create_directory(hive);
    frame_.OpenFile(kDemo);
    EXPECT_NE(Current(), nullptr);
    frame_.close();
    EXPECT_EQ(prompt_.Texts(),
              (std::vector<std::string>{
                  "The view settings cannot be read from \"" + hive +
                      "\".\nIs a directory\nThe default settings are used.",
                  "The window's place and toolbars cannot be saved in \"" + hive +
                      "\".\nIs a directory"}));
}

// Counts the paints of the widgets it watches.
class PaintCount : public QObject {
  public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

int Lines(const std::ostringstream& out, const std::string& line) {
    int n = 0;
    const std::string text = out.str();
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// The trace says a recording is painted once its chart is, not when another part of its
// window paints: a window shown again while its charts are hidden is painted around them, and
// reported only once they are shown and painted.
TEST_F(RecordingWindowShown, TheTraceSaysPaintedOnceTheChartIsPainted) {
    std::ostringstream out;
    OpenTrace trace(frame_, out);
    frame_.OnFileShown([&trace](const std::string& file) { trace.Follow(file); });
    frame_.OpenFile(kDemo);
    ASSERT_NE(Current(), nullptr) << testing::PrintToString(prompt_.Texts());
    QMdiSubWindow* window = frame_.Area()->currentSubWindow();
    const std::string painted =
        "painted recording " + vora::text::PrintableText(MainFrame::FileOf(window)) + "\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(out, painted) == 1; }, 60000)) << out.str();

    PaintCount around;
    PaintCount charts;
    std::vector<QWidget*> hidden;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->property(vora::visual::kChartRowsPendingProperty).isValid()) {
            around.Watch(child);
        } else if (child->isVisible()) {
            charts.Watch(child);
            hidden.push_back(child);
            child->hide();
        }
    }
    ASSERT_FALSE(hidden.empty());
    frame_.OpenFile(kDemo);  // shown again
    ASSERT_TRUE(QTest::qWaitFor([&] { return around.paints > 0; }, 60000));
    // The turn after that paint, when a report of it would come.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Lines(out, painted), 1) << out.str();

    for (QWidget* chart : hidden)
        chart->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lines(out, painted) == 2; }, 60000)) << out.str();
    EXPECT_GT(charts.paints, 0);
}

}  // namespace
