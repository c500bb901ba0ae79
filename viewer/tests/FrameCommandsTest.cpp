// Every command of the frame's menus and toolbars against the viewer's command table: where
// it sits, what it says, its shortcut and tips, and its state with and without a recording.
#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

#include "testing/ScriptedModalRunner.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/frame/WindowArrangement.h"
#include "viewer/tests/StandInRecordingWindow.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The menu path of an action in the frame's menu bar ("&View/&Toolbars"), "" when absent.
std::string PathIn(const QList<QAction*>& items, const QAction* action, const std::string& at) {
    // Depth-first search through the menu tree; the first match wins. A match among the top-level
    // items returns `at`, which is "" there, just like "absent".
    for (QAction* item : items) {
        if (item == action) {
            return at;
        }
        if (QMenu* sub = item->menu()) {
            // Each level adds its menu title, e.g. "&View" and then "&View/&Toolbars".
            const std::string path = at + (at.empty() ? "" : "/") + sub->title().toStdString();
            const std::string found = PathIn(sub->actions(), action, path);
            // An empty result means the action is not in this submenu, so the search goes on with
            // the next item.
            if (!found.empty()) {
                return found;
            }
        }
    }
    return "";
}

// "Standard 3": the toolbar and the slot (separators count) of an action, "" when absent.
std::string SlotOf(const MainFrame& frame, const QAction* action) {
    // Only these two bands are searched; an action on any other toolbar gives "".
    for (const uint32_t band : {ToolbarBands::kStandardBand, ToolbarBands::kAdvancedBand}) {
        const QToolBar* toolbar = frame.Toolbar(band);
        // indexOf counts every action of the toolbar, separators included. So a gap in the table's
        // slots, such as "Standard 3", is an item that belongs to no command row.
        const qsizetype slot = toolbar->actions().indexOf(action);
        if (slot >= 0) {
            return toolbar->windowTitle().toStdString() + " " + std::to_string(slot);
        }
    }
    return "";
}

// Qt passes a drop only to the target of a running drag; the test hands it over itself.
struct DropFrame : MainFrame {
    using MainFrame::dropEvent;
    using MainFrame::MainFrame;
};

// One row per framed command. The paths are the menu path without and with a recording window
// open, "" when the action is in no menu. slot is "" for an action on no toolbar, and such an
// action must have no icon. prompt is the status tip and tip the tooltip.
struct Row {
    int id;
    const char* noRecordingPath;
    const char* recordingPath;
    const char* text;
    const char* shortcut;
    const char* slot;
    const char* prompt;
    const char* tip;
    unsigned traits;
    bool checked;  // in both states
};

// Aliases so the table rows stay short.
constexpr unsigned kPlain = command::kPlain;
constexpr unsigned kCheckable = command::kCheckable;
// Disabled without a recording window, enabled by one (the frame's idle list).
constexpr unsigned kRecording = command::kNeedsRecording;

// clang-format off
const Row kRows[] = {
    {57601, "&File", "&File", "&Open...\tCtrl+O", "Ctrl+O", "Standard 0", "Open an existing document", "Open", kPlain, false},
    {57602, "", "&File", "&Close", "", "", "Close the active document", "Close", kPlain, false},
    {57607, "", "&File", "&Print...\tCtrl+P", "Ctrl+P", "Standard 1", "Print the active document", "Print", kRecording, false},
    {241, "", "&File", "Print preview", "", "Standard 2", "", "", kCheckable | kRecording, false},
    {252, "", "&File", "Send...", "", "Standard 4", "Send to mail recipient", "Send", kRecording, false},
    {236, "&File", "&File", "Preferences...", "", "", "Change application settings", "Preferences", kPlain, false},
    {57665, "&File", "&File", "E&xit", "", "", "Quit the application; prompts to save documents", "Exit", kPlain, false},
    {204, "", "&View", "&Info\tF2", "F2", "Standard 6", "Show or hide info", "Info", kCheckable | kRecording, false},
    {203, "", "&View", "&Overview\tF3", "F3", "Standard 7", "Show or hide overview", "Overview", kCheckable | kRecording, false},
    {32786, "", "&View/HR Traces", "Split FECG/US1 and US2", "", "Standard 9", "Split FECG/US1 and US2", "Split FECG/US1 and US2  ", kCheckable | kRecording, false},
    {32787, "", "&View/HR Traces", "Overlap FECG/US1 and US2", "", "Standard 10", "Overlap FECG/US1 and US2", "Overlap FECG/US1 and US2  ", kCheckable | kRecording, false},
    {220, "", "&View/Events", "Inside trace", "", "", "", "", kCheckable, false},
    {221, "", "&View/Events", "Below trace", "", "", "", "", kCheckable, false},
    {32784, "", "&View", "ST\tAlt+S", "Alt+S", "Standard 12", "Show or hide ST data", " Toggle ST data", kCheckable | kRecording, false},
    {32782, "", "", "1cm / min", "", "Advanced 0", "1 cm / min", "1cm / min", kCheckable | kRecording, false},
    {32777, "", "", "2cm / min", "", "Advanced 1", "2 cm / min", "2cm / min", kCheckable | kRecording, false},
    {32778, "", "", "3cm / min", "", "Advanced 2", "3 cm / min", "3cm / min", kCheckable | kRecording, false},
    {218, "", "", "30 - 240 bpm", "", "Advanced 4", "30 - 240 bpm", "30 - 240 bpm", kCheckable | kRecording, false},
    {217, "", "", "50 - 210 bpm", "", "Advanced 5", "50 - 210 bpm", "50 - 210 bpm", kCheckable | kRecording, false},
    {228, "&View/&Toolbars", "&View/&Toolbars", "Standard", "", "", "Show or hide Standard toolbar", "Toggle Standard toolbar", kCheckable, true},
    {229, "&View/&Toolbars", "&View/&Toolbars", "Advanced", "", "", "Show or hide Advanced toolbar", "Toggle Advanced toolbar", kCheckable, false},
    {59393, "&View", "&View", "&Status Bar", "", "", "Show or hide the status bar", "Toggle StatusBar", kCheckable, true},
    {57650, "", "&Window", "&Cascade", "", "", "Arrange windows so they overlap", "Cascade Windows", kPlain, false},
    {57651, "", "&Window", "&Tile Horizontally", "", "", "Arrange windows as non-overlapping tiles", "Tile Windows", kPlain, false},
    {57652, "", "&Window", "Tile &Vertically", "", "", "Arrange windows as non-overlapping tiles", "Tile Windows", kPlain, false},
    {57664, "&Help", "&Help", "&About VORA Viewer...", "", "Standard 14", "About", "About", kPlain, false},
};
// clang-format on

class FrameCommands : public vora::testing::PipelineTest {
  protected:
    // One application for the whole suite, created before any frame widget exists.
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        PipelineTest::SetUp();
        // Three recording files of the same content, written into the test directory; later tests
        // open them by name.
        vora::testing::RecordingFileBuilder b;
        b.UA(1).UA(2);
        for (const char* name : {"a.vor", "b.vor", "c.vor"}) {
            Write(b, name);
        }
        // The frame is shown so that isVisible on its toolbars and status bar reflects their own
        // state; children of a hidden window are never visible.
        frame_.show();
    }
    // Deferred deletes are flushed first. That removes windows closed with deleteLater from the
    // area's list before the remaining posted events run.
    void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
    StandInRecordingWindow* Current() const {
        const QMdiSubWindow* current = frame_.Area()->currentSubWindow();
        return current ? dynamic_cast<StandInRecordingWindow*>(current->widget()) : nullptr;
    }
    Texts MenuTitles() const {
        Texts titles;
        for (const QAction* menu : frame_.menuBar()->actions()) {
            titles.push_back(menu->text().toStdString());
        }
        return titles;
    }

    // Declaration order matters: the prompt, runner and factory are built before frame_ and
    // outlive it, because the frame takes them by reference and members are destroyed in reverse
    // order.
    ScriptedPrompt prompt_;
    ScriptedModalRunner modal_;
    StandInRecordingWindowFactory windows_{prompt_};
    DropFrame frame_{prompt_, windows_, modal_};
};

TEST_F(FrameCommands, EveryCommandMatchesTheTable) {
    // The alone pass runs first. The recording pass opens a.vor and keeps it open, so the two
    // passes must stay in this order.
    for (const bool recording : {false, true}) {
        if (recording) {
            frame_.OpenFile(Dir() + "/a.vor");
            ASSERT_NE(Current(), nullptr);
        }
        for (const Row& row : kRows) {
            // Labels each failure with the command id and the pass.
            SCOPED_TRACE(testing::Message() << row.id << (recording ? " recording" : " alone"));
            const QAction* action = frame_.Actions().Action(row.id);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(PathIn(frame_.menuBar()->actions(), action, ""),
                      recording ? row.recordingPath : row.noRecordingPath);
            EXPECT_EQ(action->text().toStdString(), row.text);
            EXPECT_EQ(action->shortcut().toString().toStdString(), row.shortcut);
            EXPECT_EQ(SlotOf(frame_, action), row.slot);
            // An icon is expected exactly when the action sits on a toolbar.
            EXPECT_EQ(action->icon().isNull(), *row.slot == '\0');
            EXPECT_EQ(action->statusTip().toStdString(), row.prompt);
            // CommandTips gives the table's pair of (status prompt, tooltip) for an id, and it
            // must match the row.
            EXPECT_EQ(CommandTips(row.id),
                      std::make_pair(std::string(row.prompt), std::string(row.tip)));
            // The tooltip is checked only where the row has one, since Qt derives a tooltip from
            // the text when none is set.
            if (*row.tip != '\0') {
                EXPECT_EQ(action->toolTip().toStdString(), row.tip);
            }
            EXPECT_EQ(action->isCheckable(), (row.traits & kCheckable) != 0);
            // Plain and checkable commands are always enabled. kRecording commands are enabled
            // only in the recording pass.
            EXPECT_EQ(action->isEnabled(), recording || (row.traits & kRecording) == 0);
            // Only the Standard toolbar and status bar toggles start checked, and opening a
            // recording changes no check mark.
            EXPECT_EQ(action->isChecked(), row.checked);
        }
    }
    // No command of the frame is left out of the table above.
    const auto framed = std::count_if(std::begin(command::kRows), std::end(command::kRows),
                                      [](const command::Row& r) { return r.text != nullptr; });
    EXPECT_EQ(framed, std::ssize(kRows));
    // Checked while a.vor is still open, so the Window menu is present.
    EXPECT_EQ(MenuTitles(), (Texts{"&File", "&View", "&Window", "&Help"}));
    EXPECT_EQ(frame_.statusBar()->currentMessage().toStdString(), "Ready");
    EXPECT_TRUE(frame_.statusBar()->isSizeGripEnabled());
    EXPECT_TRUE(frame_.Toolbar(ToolbarBands::kStandardBand)->isVisible());
    EXPECT_FALSE(frame_.Toolbar(ToolbarBands::kAdvancedBand)->isVisible());
    EXPECT_FALSE(frame_.Toolbar(ToolbarBands::kStandardBand)->isMovable());
}

TEST_F(FrameCommands, RecordingCommandsReachTheCurrentWindowOnly) {
    frame_.OpenFile(Dir() + "/a.vor");
    StandInRecordingWindow* first = Current();
    frame_.OpenFile(Dir() + "/b.vor");
    StandInRecordingWindow* second = Current();
    ASSERT_NE(first, second);
    // A mix of recording and frame commands; only the recording ones go on to the current window.
    for (const int id : {command::kInfo, command::kScale2cm, command::kAbout, command::kCascade,
                         command::kEventsBelow, command::kPrint}) {
        frame_.Actions().Action(id)->trigger();
    }
    // The second window gets Info, 2 cm, Events below and Print in trigger order, while About and
    // Cascade stay with the frame. Events below is not kRecording yet is still forwarded.
    EXPECT_EQ(second->Commands(), (std::vector<int>{command::kInfo, command::kScale2cm,
                                                    command::kEventsBelow, command::kPrint}));
    EXPECT_TRUE(first->Commands().empty());

    // Closing both leaves the short menus and the recording commands disabled.
    frame_.Actions().Action(command::kClose)->trigger();
    // Without settling, the closed window would still be in the list until its deferred delete
    // runs.
    Settle();
    EXPECT_EQ(frame_.Area()->subWindowList().size(), 1);
    frame_.Actions().Action(command::kClose)->trigger();
    Settle();
    EXPECT_TRUE(frame_.Area()->subWindowList().isEmpty());
    EXPECT_EQ(MenuTitles(), (Texts{"&File", "&View", "&Help"}));
    EXPECT_FALSE(frame_.Actions().Action(command::kInfo)->isEnabled());
    // Close with no window open must do nothing.
    frame_.Actions().Action(command::kClose)->trigger();  // nothing to close
}

TEST_F(FrameCommands, ToolbarToggleMovesTheAdvancedBandOntoItsOwnLine) {
    const auto toggle = [&](int id) { frame_.Actions().Action(id)->trigger(); };
    // With both toolbars showing, band 2 has no line break.
    toggle(command::kAdvancedToolbar);
    EXPECT_TRUE(frame_.Toolbar(ToolbarBands::kAdvancedBand)->isVisible());
    EXPECT_TRUE(frame_.Actions().Action(command::kAdvancedToolbar)->isChecked());
    EXPECT_FALSE(frame_.Bands().Bands()[2].breakLine);

    // Hiding Standard sets band 2's breakLine and puts a Qt toolbar break before the Advanced
    // toolbar.
    toggle(command::kStandardToolbar);
    EXPECT_FALSE(frame_.Toolbar(ToolbarBands::kStandardBand)->isVisible());
    EXPECT_FALSE(frame_.Actions().Action(command::kStandardToolbar)->isChecked());
    EXPECT_TRUE(frame_.Bands().Bands()[2].breakLine);
    EXPECT_EQ(frame_.toolBarBreak(frame_.Toolbar(ToolbarBands::kAdvancedBand)), true);

    // Showing Standard again clears both the band flag and the Qt break.
    toggle(command::kStandardToolbar);
    EXPECT_TRUE(frame_.Toolbar(ToolbarBands::kStandardBand)->isVisible());
    EXPECT_FALSE(frame_.Bands().Bands()[2].breakLine);
    EXPECT_EQ(frame_.toolBarBreak(frame_.Toolbar(ToolbarBands::kAdvancedBand)), false);

    toggle(command::kStatusBar);
    EXPECT_FALSE(frame_.statusBar()->isVisible());
    EXPECT_FALSE(frame_.Actions().Action(command::kStatusBar)->isChecked());
    toggle(command::kStatusBar);
    EXPECT_TRUE(frame_.statusBar()->isVisible());
}

TEST_F(FrameCommands, DroppedFilesOpenInOrderAndABadOneIsSkipped) {
    // A file with no recording content under a .txt name is the one the frame must refuse.
    Write(vora::testing::RecordingFileBuilder(), "notes.txt");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Dir() + "/a.vor")),
                  QUrl::fromLocalFile(QString::fromStdString(Dir() + "/notes.txt")),
                  QUrl::fromLocalFile(QString::fromStdString(Dir() + "/c.vor"))});
    // Built by hand and passed to the dropEvent that DropFrame exposes, since no real drag runs.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    frame_.dropEvent(&drop);
    Texts files;
    for (const QMdiSubWindow* w : frame_.Area()->subWindowList()) {
        files.push_back(fs::path(MainFrame::FileOf(w)).filename().string());
    }
    // Files open in drop order, the refused file is skipped, and the rest still open. The last one
    // opened becomes current.
    ASSERT_EQ(files, (Texts{"a.vor", "c.vor"}));
    EXPECT_EQ(fs::path(MainFrame::FileOf(frame_.Area()->currentSubWindow())).filename(), "c.vor");
    // The refused file gives exactly one prompt.
    EXPECT_EQ(prompt_.Texts(), Texts{"File type not recognized."});
}

TEST_F(FrameCommands, OpenOffersTheRecordingTypesAndTheWindowMenuListsTheWindows) {
    // The scripted prompt answers the next file dialog with b.vor, so Open opens it.
    prompt_.ChooseNextFile(Dir() + "/b.vor");
    frame_.Actions().Action(command::kOpen)->trigger();
    EXPECT_EQ(prompt_.Filters(),
              (std::vector<FileFilter>{{"VORA Files", {"*.VOR", "*.VOF", "*.VOF2"}}}));
    frame_.OpenFile(Dir() + "/a.vor");
    // The window list is rebuilt on aboutToShow, so the signal is emitted before reading the
    // items.
    emit frame_.WindowMenu()->aboutToShow();
    Texts items;
    for (const QAction* item : frame_.WindowMenu()->actions()) {
        items.push_back(item->text().toStdString() + (item->isChecked() ? " *" : ""));
    }
    // The menu lists canonical paths, so the expected items are built from the canonical
    // directory.
    const std::string dir = fs::canonical(Dir()).string();
    // The items are the three arrange commands, a separator with empty text, then one numbered
    // item per window in opening order, with the current window checked.
    EXPECT_EQ(items, (Texts{"&Cascade", "&Tile Horizontally", "Tile &Vertically", "",
                            "&1 " + dir + "/b.vor", "&2 " + dir + "/a.vor *"}));
    // Item 4 is the first window item, b.vor, and triggering it makes that window current.
    frame_.WindowMenu()->actions()[4]->trigger();
    EXPECT_EQ(MainFrame::FileOf(frame_.Area()->currentSubWindow()), dir + "/b.vor");
}

// A closed window is deleted a turn later; until then it is in the area, hidden.
TEST_F(FrameCommands, AWindowClosedAMomentAgoIsNeitherArrangedNorListedNorFound) {
    for (const char* name : {"a.vor", "b.vor", "c.vor"}) {
        frame_.OpenFile(Dir() + "/" + name);
    }
    // An item of the menu whose window has gone since does nothing.
    emit frame_.WindowMenu()->aboutToShow();
    // Item 5 is "&2", the window of b.vor, taken before that window closes.
    QAction* itemOfB = frame_.WindowMenu()->actions()[5];
    const QMdiSubWindow* current = frame_.Area()->currentSubWindow();
    // Window 1 in creation order is b.vor's. Settling deletes it, so the held item now points to a
    // window that is gone.
    frame_.Area()->subWindowList()[1]->close();
    Settle();
    itemOfB->trigger();
    EXPECT_EQ(frame_.Area()->currentSubWindow(), current);

    // QPointer turns null if the window is deleted, so the following assertion tells "hidden but
    // alive" apart from "deleted".
    const QPointer<QMdiSubWindow> closed = frame_.Area()->currentSubWindow();
    // No Settle follows the Close, so the window stays in the area, hidden, until its deferred
    // delete.
    frame_.Actions().Action(command::kClose)->trigger();
    ASSERT_TRUE(closed && closed->isHidden());
    // Arranging must skip the hidden window and not show it again.
    for (const int id : {command::kTileVertically, command::kCascade}) {
        frame_.Actions().Action(id)->trigger();
        EXPECT_TRUE(closed->isHidden()) << id;
    }
    emit frame_.WindowMenu()->aboutToShow();
    // Three arrange commands, the separator and only a.vor remain; the hidden c.vor window is not
    // listed.
    EXPECT_EQ(frame_.WindowMenu()->actions().size(), 3 + 1 + 1);
    // The file comes back in a window of its own.
    frame_.OpenFile(Dir() + "/c.vor");
    // Reopening c.vor must not revive the hidden window but make a new one.
    EXPECT_NE(frame_.Area()->currentSubWindow(), closed);
    EXPECT_TRUE(frame_.Area()->currentSubWindow()->isVisible());
    // After settling, the old c.vor window is deleted, leaving a.vor and the new c.vor.
    Settle();
    EXPECT_EQ(frame_.Area()->subWindowList().size(), 2);
}

// Whether any pixel of `area` in `image` passes `test`.
bool AnyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
    // QRect's right and bottom are inclusive, hence `<=`. An empty area tests no pixel and gives
    // false.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixelColor(x, y))) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(FrameCommands, TwoTiledWindowsUnderBothToolbarsArePictured) {
    // A fixed size makes the picture and the tile geometry repeatable.
    frame_.resize(900, 560);
    frame_.OpenFile(Dir() + "/a.vor");
    frame_.OpenFile(Dir() + "/b.vor");
    frame_.Actions().Action(command::kAdvancedToolbar)->trigger();
    frame_.Actions().Action(command::kTileVertically)->trigger();
    // Lets the layout and the tiling take effect before the frame is grabbed.
    QCoreApplication::processEvents();
    const QImage picture = frame_.grab().toImage();
    fs::create_directories(VORA_TEST_ARTEFACT_DIR);
    // The picture is kept as a test artefact for inspection, not compared with a reference.
    ASSERT_TRUE(picture.save(VORA_TEST_ARTEFACT_DIR "/viewer-main-frame.png"));

    const QList<QMdiSubWindow*> windows = frame_.Area()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // Tile Vertically lays windows out as side-by-side columns: the same top, and the first ends
    // left of the second.
    EXPECT_EQ(windows[0]->y(), windows[1]->y());
    EXPECT_LT(windows[0]->geometry().right(), windows[1]->x());
    // The Open button shows its yellow folder, the ST button its green letters.
    const auto buttonArea = [this](int id) {
        const QWidget* button = frame_.Toolbar(ToolbarBands::kStandardBand)
                                    ->widgetForAction(frame_.Actions().Action(id));
        // The button's rectangle is mapped to frame coordinates, which are the grabbed picture's
        // pixel coordinates.
        return QRect(button->mapTo(&frame_, QPoint(0, 0)), button->size());
    };
    EXPECT_TRUE(AnyPixel(picture, buttonArea(command::kOpen), [](QColor c) {
        // Yellow here means strong red, fairly strong green and low blue.
        return c.red() > 200 && c.green() > 150 && c.blue() < 140;
    }));
    EXPECT_TRUE(AnyPixel(picture, buttonArea(command::kStData), [](QColor c) {
        // Green here means the green channel well above both red and blue.
        return c.green() > c.red() + 60 && c.green() > c.blue() + 40;
    }));
}

TEST_F(FrameCommands, TheSharedPrinterStartsOnTheDesktopsQueue) {
    ASSERT_TRUE(frame_.Printer().Ready());
    const std::optional<PrinterList> printers = print_system::Printers();
    ASSERT_TRUE(printers);
    // The frame's shared printer must start on the same printer that StartingPrinter picks from
    // the system's list.
    EXPECT_EQ(frame_.Printer().Settings().printer, StartingPrinter(*printers));
}

TEST(WindowArrangement, TilesCoverTheAreaInRowsOrColumns) {
    const QRect area(0, 0, 301, 100);
    // 301 pixels in three columns: each gets 301/3 = 100 and the last takes the leftover, 101.
    EXPECT_EQ(TileRects(area, 3, TileDirection::kColumns),
              (std::vector<QRect>{{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 101, 100}}));
    EXPECT_EQ(TileRects(area, 2, TileDirection::kRows),
              (std::vector<QRect>{{0, 0, 301, 50}, {0, 50, 301, 50}}));
    // Zero windows, or an empty area, give no rectangles.
    EXPECT_TRUE(TileRects(area, 0, TileDirection::kRows).empty());
    EXPECT_TRUE(TileRects(QRect(), 2, TileDirection::kRows).empty());
}

TEST(WindowArrangement, NoWindowIsMadeSmallerThanItsMinimum) {
    const QRect area(0, 0, 1000, 500);
    const QSize minimum(320, 200);
    // Five rows do not fit 500 pixels: two lines of two, one of one, side by side.
    EXPECT_EQ(TileRects(area, 5, TileDirection::kRows, minimum),
              (std::vector<QRect>{{0, 0, 333, 250},
                                  {0, 250, 333, 250},
                                  {333, 0, 333, 250},
                                  {333, 250, 333, 250},
                                  {666, 0, 334, 500}}));
    // Columns the same way round; lines too short for the minimum keep it and reach past
    // the area.
    EXPECT_EQ(TileRects(QRect(0, 0, 500, 150), 2, TileDirection::kColumns, minimum),
              (std::vector<QRect>{{0, 0, 500, 200}, {0, 200, 500, 200}}));
    // Cascade: one size for all, stepping down until the next would leave the area.
    EXPECT_EQ(CascadeRects(area, 3, 20, minimum),
              (std::vector<QRect>{{0, 0, 960, 460}, {20, 20, 960, 460}, {40, 40, 960, 460}}));
    // Thirty windows in 500 pixels: with height at least 200 and every window inside the area, y
    // can rise by 20 only up to 300, 15 steps. So the 17th window, index 16, starts again at the
    // top-left.
    const std::vector<QRect> many = CascadeRects(area, 30, 20, minimum);
    ASSERT_EQ(many.size(), 30u);
    for (const QRect& r : many) {
        EXPECT_GE(r.width(), 320);
        EXPECT_GE(r.height(), 200);
        EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y();
    }
    EXPECT_EQ(many[16].topLeft(), QPoint(0, 0));
}

}  // namespace
