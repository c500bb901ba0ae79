// The recording view against fake display objects: the calls of its load and of each view
// command in order, the check marks they leave, and what the user is told when a call fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <set>

#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/failures/FailureText.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/print/SharedPrinter.h"
#include "viewer/recording/CVorFrame.h"
#include "viewer/tests/FakeDisplay.h"

namespace {

using Calls = std::vector<std::string>;
using vora::testing::FakeDisplay;

// The text of the warning box when the view's put_Path answers S_FALSE: the load still succeeds
// and the window is shown, with an exclamation icon rather than an error icon.
constexpr char kWarned[] =
    "There was a problem opening the recording.\nPlease review Event Log for details.";

// The view commands whose marks the view keeps.
constexpr int kMarked[] = {203, 204, 32782, 32777, 32778, 32784, 32786, 32787, 218, 217, 221, 220};

// Each test gets a fresh prompt, action set, shared printer and fake display. Every window a test
// opens shares them, so the display's call log and the prompt's boxes gather what all of that
// test's windows did until they are cleared.
class RecordingView : public ::testing::Test {
  protected:
    // Runs before any fixture object is built, so the application object exists before the QWidget
    // member owner_ is constructed.
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }

    // Builds a window from the fixture's parts and loads the path into it. It returns null both
    // when Create gives no window and when Load refuses; in the second case the half-made window
    // is dropped. The default path is the one the expected call logs name.
    std::unique_ptr<CVorFrame> Open(const std::string& path = "/r/a.vor") {
        std::unique_ptr<CVorFrame> window =
            CVorFrame::Create({prompt_, actions_, printer_, ReadViewerEnvironment().spoolFolder,
                               display_.Factories()});
        if (window && !window->Load(path)) {
            return nullptr;
        }
        return window;
    }
    // Only the ids of kMarked are looked at, so a check mark on any other action never shows in
    // the sets the tests compare.
    std::set<int> Checked() const {
        std::set<int> checked;
        for (const int id : kMarked) {
            if (actions_.Action(id)->isChecked()) {
                checked.insert(id);
            }
        }
        return checked;
    }
    std::vector<PromptMessage> Boxes() const { return prompt_.Shown(); }

    ScriptedPrompt prompt_;
    // Declared before actions_, which takes its address; members are built in declaration order.
    QWidget owner_;
    // The trigger callback does nothing; the tests call OnCommand themselves, so each command runs
    // once per call.
    FrameActions actions_{&owner_, [](int) {}};
    SharedPrinter printer_{PrinterList{}};
    FakeDisplay display_;
};

TEST_F(RecordingView, LoadGoesThroughTheViewsPathAndHandsTheRecordingToThePrintout) {
    const auto window = Open();
    ASSERT_TRUE(window);
    // The configuration is read from the user's settings before the path and offset are set, and
    // the printout is given its recording and then the configuration last.
    EXPECT_EQ(*display_.log,
              (Calls{"create VorVisual.MultiView.1", "configuration LoadFromRegistry(user)",
                     "view put_Path(/r/a.vor)", "view put_Offset(300000)",
                     "printout put_Recording(null)", "printout put_Configuration(configuration)"}));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(window->View().Loaded());
    EXPECT_EQ(window->minimumHeight(), 200);
    // Listening to the view, as its container.
    EXPECT_EQ(display_.View().events.ConnectionCount(), 1u);
}

TEST_F(RecordingView, EachCommandMakesItsCallsInOrderAndLeavesItsMarks) {
    // These are the marks a freshly loaded window shows after UpdateCommands. Each row below
    // states its marks as this set with some ids taken out and others put in.
    const std::set<int> base = {203, 204, 32782, 217, 32784, 32786, 221};
    // For example, with({32786}, {32787}) is base without 32786 and with 32787: Overlap takes the
    // mark from Split.
    auto with = [&base](std::initializer_list<int> minus, std::initializer_list<int> plus) {
        std::set<int> s = base;
        for (int id : minus)
            s.erase(id);
        s.insert(plus);
        return s;
    };
    // Split shows band 2 and moves US2 into it on both the main and the overview plot, then
    // redraws both; Overlap below hides band 2 and moves US2 back into band 1. Since base already
    // has 32786 checked, the Split row leaves the marks unchanged, although the calls are still
    // made.
    const Calls split = {"main ShowBand(2,on)",     "main EditPlottable(US2,2,2,missing)",
                         "overview ShowBand(2,on)", "overview EditPlottable(US2,2,2,missing)",
                         "main Redraw()",           "overview Redraw()"};
    const Calls overlap = {"main ShowBand(2,off)",
                           "main EditPlottable(US2,1,1,missing)",
                           "overview ShowBand(2,off)",
                           "overview EditPlottable(US2,1,1,missing)",
                           "main Redraw()",
                           "overview Redraw()"};
    // Time scales 1 to 3 belong to 32782, 32777 and 32778; the view is reset before the
    // configuration is saved. The heart-rate scale below also redraws both plots between the reset
    // and the save.
    auto timeScale = [](int n) {
        return Calls{"configuration put_TimeScale(" + std::to_string(n) + ")", "view Reset()",
                     "configuration SaveToRegistry(user)"};
    };
    auto hrScale = [](int n) {
        return Calls{"configuration put_HRScaleType(" + std::to_string(n) + ")", "view Reset()",
                     "main Redraw()", "overview Redraw()", "configuration SaveToRegistry(user)"};
    };
    // Each row gives a command id, the calls it must make in order and the marks it must leave.
    const struct {
        int id;
        Calls calls;
        std::set<int> checked;
    } rows[] = {
        {203, {"view put_OverviewVisible(off)"}, with({203}, {})},
        {204, {"view put_TabPagesVisible(off)"}, with({204}, {})},
        {32784,
         {"main ShowBand(4,off)", "main ShowBand(5,off)", "main ShowPlottable(STEvents,off)",
          "overview ShowPlottable(STEvents,off)", "main Redraw()"},
         with({32784}, {})},
        {32786, split, base},
        {32787, overlap, with({32786}, {32787})},
        {221,
         {"main ShowBand(7,on)", "main EditPlottable(Events,7,7,missing)",
          "main ShowPlottable(Events,on)", "main Redraw()"},
         base},
        {220,
         {"main ShowBand(7,off)", "main ShowPlottable(Events,on)",
          "main EditPlottable(Events,1,5,no-text)", "main Redraw()"},
         with({221}, {220})},
        {32782, timeScale(1), base},
        {32777, timeScale(2), with({32782}, {32777})},
        {32778, timeScale(3), with({32782}, {32778})},
        {218, hrScale(0), with({217}, {218})},
        {217, hrScale(1), base},
        {238, {"configuration LoadFromRegistry(user)", "view Reset()", "printout Reset()"}, base},
    };
    // A fresh window per row, so one row's marks never carry into the next. The log is cleared
    // after the load and UpdateCommands, so only the command's own calls are compared.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const auto window = Open();
        ASSERT_TRUE(window);
        window->UpdateCommands(actions_);
        EXPECT_EQ(Checked(), base);
        display_.ClearLog();
        window->OnCommand(row.id);
        EXPECT_EQ(*display_.log, row.calls);
        EXPECT_EQ(Checked(), row.checked);
    }
    EXPECT_TRUE(Boxes().empty());
}

// Before Load, a view command makes no call and UpdateCommands leaves it disabled. After Load, a
// command the view does not own (About, or an id no table holds) makes no call either.
TEST_F(RecordingView, CommandsBeforeALoadAndOthersThanItsOwnDoNothing) {
    std::unique_ptr<CVorFrame> window = CVorFrame::Create(
        {prompt_, actions_, printer_, ReadViewerEnvironment().spoolFolder, display_.Factories()});
    ASSERT_TRUE(window);
    display_.ClearLog();
    window->OnCommand(command::kStData);
    window->UpdateCommands(actions_);
    EXPECT_TRUE(display_.log->empty());
    EXPECT_FALSE(actions_.Action(command::kStData)->isEnabled());

    ASSERT_TRUE(window->Load("/r/a.vor"));
    display_.ClearLog();
    for (const int id : {command::kAbout, 12345}) {
        window->OnCommand(id);
    }
    EXPECT_TRUE(display_.log->empty());
    // Focus enables the view's commands, Print and Send.
    window->UpdateCommands(actions_);
    command::EachWith(command::kNeedsRecording, command::kNeedsPrintout,
                      [this](int id) { EXPECT_TRUE(actions_.Action(id)->isEnabled()) << id; });
    EXPECT_TRUE(actions_.Action(command::kPrint)->isEnabled());
}

// The fake fails the named call with E_INVALIDARG and the given description; a row with throws set
// expects "Unspecified error" instead of the description. callsMade counts the failing call and
// nothing after it. For example, view Reset is the second call of the settings-changed command,
// after LoadFromRegistry, so printout Reset never comes and the log holds 2.
TEST_F(RecordingView, AFailingCallIsShownWithItsTextAndTheWindowStays) {
    const struct {
        const char* failing;
        bool throws;
        int command;
        std::string box;
        size_t callsMade;
    } rows[] = {
        {"main ShowBand", false, command::kStData, "Band 4 does not exist.", 1},
        {"overview Redraw", true, command::kSplitTraces, "Unspecified error", 6},
        {"configuration SaveToRegistry", false, command::kScale3cm, "Band 4 does not exist.", 3},
        {"view Reset", false, command::kSettingsChanged, "Band 4 does not exist.", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.failing);
        const auto window = Open();
        ASSERT_TRUE(window);
        // The load's boxes and calls are cleared, and the faults are set only after Open, so only
        // the command under test can fail.
        prompt_.Clear();
        display_.ClearLog();
        *display_.faults = {row.failing, E_INVALIDARG, "Band 4 does not exist.", row.throws};
        // An earlier failure's text is never shown for this one.
        ReportError("Earlier", GUID_NULL, "An earlier failure.", E_FAIL);
        window->OnCommand(row.command);
        EXPECT_EQ(display_.log->size(), row.callsMade);
        EXPECT_EQ(Boxes(), (std::vector<PromptMessage>{
                               {row.box, "Error", PromptButtons::kOk, PromptIcon::kError}}));
        EXPECT_TRUE(window->View().Loaded());
        *display_.faults = {};
    }
}

// Faults here fail with E_FAIL, so a row without a description gets the system's text for E_FAIL.
// A failing put_Path refuses the load, while a refused put_Offset still shows the window with an
// error box. S_FALSE from the path and a failing user configuration each give a warning instead.
TEST_F(RecordingView, LoadFailuresAndWarningsAreShownAsTheSystemSaysThem) {
    const struct {
        const char* name;
        const char* failing;
        const char* description;
        HRESULT pathResult;
        HRESULT userSettings;
        bool shown;
        std::vector<PromptMessage> boxes;
    } rows[] = {
        {"not a recording",
         "view put_Path",
         "File type not recognized.",
         S_OK,
         S_OK,
         false,
         {{"File type not recognized.", "Error", PromptButtons::kOk, PromptIcon::kError}}},
        // An earlier failure's text is never shown for this one.
        {"no description",
         "view put_Path",
         "",
         S_OK,
         S_OK,
         false,
         {{"Unspecified error", "Error", PromptButtons::kOk, PromptIcon::kError}}},
        {"warned",
         "",
         "",
         S_FALSE,
         S_OK,
         true,
         {{kWarned, "Warning", PromptButtons::kOk, PromptIcon::kExclamation}}},
        {"offset refused",
         "view put_Offset",
         "Not now.",
         S_OK,
         S_OK,
         true,
         {{"Not now.", "Error", PromptButtons::kOk, PromptIcon::kError}}},
        {"damaged user settings",
         "",
         "",
         S_OK,
         E_FAIL,
         true,
         {{"Unspecified error\nThe default settings are used.",
           "Warning", PromptButtons::kOk, PromptIcon::kExclamation}}},
    };
    // The call log is never cleared in this loop, so the search after it covers the calls of every
    // row.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        prompt_.Clear();
        *display_.faults = {row.failing, E_FAIL, row.description, false};
        std::unique_ptr<CVorFrame> window =
            CVorFrame::Create({prompt_, actions_, printer_, ReadViewerEnvironment().spoolFolder,
                               display_.Factories()});
        ASSERT_TRUE(window);
        // Set after Create and before Load, because the results are read while loading. The
        // display is shared by every row, so each row sets both anew.
        display_.View().pathResult = row.pathResult;
        display_.View().configuration->userResult = row.userSettings;
        ReportError("Earlier", GUID_NULL, "An earlier failure.", E_FAIL);
        EXPECT_EQ(window->Load("/r/a.vor"), row.shown);
        EXPECT_EQ(window->View().Loaded(), row.shown);
        EXPECT_EQ(Boxes(), row.boxes);
    }
    // The damaged user settings fell back to the machine's.
    EXPECT_NE(std::find(display_.log->begin(), display_.log->end(),
                        "configuration LoadFromRegistry(machine)"),
              display_.log->end());
}

// A view class reported as not registered makes Open return null with one fatal box. rfind at
// position 0 only matches at the start, so the text must begin with the message and its code, and
// may go on after it.
TEST_F(RecordingView, AViewThatCannotBeCreatedGivesTheFatalBoxAndNoWindow) {
    display_.controlResult = REGDB_E_CLASSNOTREG;
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Fatal Application Error (COM)");
    EXPECT_EQ(Boxes()[0].text.rfind("Unable to create MultiView ActiveX control (0x80040154)", 0),
              0u)
        << Boxes()[0].text;
}

// Commands sent to the frame reach the current window, which is b after the second open. Marks are
// kept per window, so making a current again shows its own untouched marks (kStData and
// kSplitTraces checked), and making b current brings back Overlap.
TEST_F(RecordingView, TheSharedMarksFollowTheWindowThatBecomesCurrent) {
    CVorFrameFactory windows(prompt_, ReadViewerEnvironment().spoolFolder, display_.Factories());
    MainFrame frame(prompt_, windows);
    frame.show();
    frame.OpenFile("/r/a.vor");
    frame.OpenFile("/r/b.vor");
    ASSERT_EQ(frame.Area()->subWindowList().size(), 2);
    // Both commands act only on b: kStData turns its mark off, and Overlap takes the mark from
    // Split.
    frame.OnCommand(command::kStData);
    frame.OnCommand(command::kOverlapTraces);
    const QAction* st = frame.Actions().Action(command::kStData);
    const QAction* overlap = frame.Actions().Action(command::kOverlapTraces);
    EXPECT_FALSE(st->isChecked());
    EXPECT_TRUE(overlap->isChecked());

    frame.Area()->setActiveSubWindow(frame.Area()->subWindowList()[0]);
    EXPECT_TRUE(st->isChecked());
    EXPECT_FALSE(overlap->isChecked());
    EXPECT_TRUE(frame.Actions().Action(command::kSplitTraces)->isChecked());
    frame.Area()->setActiveSubWindow(frame.Area()->subWindowList()[1]);
    EXPECT_FALSE(st->isChecked());
    EXPECT_TRUE(overlap->isChecked());
    EXPECT_TRUE(Boxes().empty());
}

// Seven windows in a 1000 by 700 frame: after Cascade and after each tiling, every window's widget
// keeps at least the view's minimum width and height, and none is maximized.
TEST_F(RecordingView, CascadeAndTilingKeepEveryWindowReadable) {
    CVorFrameFactory windows(prompt_, ReadViewerEnvironment().spoolFolder, display_.Factories());
    MainFrame frame(prompt_, windows);
    frame.resize(1000, 700);
    frame.show();
    for (int i = 0; i < 7; ++i) {
        frame.OpenFile("/r/" + std::to_string(i) + ".vor");
    }
    for (const int id : {command::kCascade, command::kTileHorizontally, command::kTileVertically}) {
        SCOPED_TRACE(id);
        frame.OnCommand(id);
        for (const QMdiSubWindow* window : frame.Area()->subWindowList()) {
            EXPECT_GE(window->widget()->height(), CVorFrame::kMinimumHeight);
            EXPECT_GE(window->widget()->width(), CVorFrame::kMinimumWidth);
            EXPECT_FALSE(window->isMaximized());
        }
    }
}

// No row has a reported description, so SystemMessageText and FailureText agree. A code the system
// has no text for falls back to "Error " followed by its hexadecimal number.
TEST(FailureText, TheFailuresOwnTextFirstThenTheSystemsThenTheNumber) {
    const struct {
        HRESULT hr;
        std::string text;
    } rows[] = {
        {E_FAIL, "Unspecified error"},
        {E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {HResultFromFileError(ERROR_ACCESS_DENIED), "Access is denied."},
        {MakeHResult(0x80041234), "Error 0x80041234"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SystemMessageText(row.hr), row.text);
        EXPECT_EQ(FailureText(row.hr), row.text);
    }
    // The error information is taken: a second failure without its own gets the system's.
    ReportError("Fake", GUID_NULL, "File x.vor not found.", E_FAIL);
    EXPECT_EQ(FailureText(E_FAIL), "File x.vor not found.");
    EXPECT_EQ(FailureText(E_FAIL), "Unspecified error");
}

}  // namespace
