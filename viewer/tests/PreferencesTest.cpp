// The Preferences command against the stored view settings: what the sheet shows, what OK
// and Cancel store, a save that fails, and the settings reaching every recording window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "platform/com/ErrorInfo.h"
#include "platform/registry/RegKey.h"
#include "testing/ScriptedModalRunner.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestApplication.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/frame/MainFrame.h"
#include "viewer/preferences/CPrefPropSheet.h"
#include "viewer/preferences/PreferencesCommand.h"
#include "viewer/tests/StandInRecordingWindow.h"

namespace {

// One set of view settings as stored under kSettingsKey, in storage order: time scale first. The
// defaulted equality lets a test compare a whole triple in a single EXPECT_EQ.
struct Stored {
    DWORD timeScale;
    DWORD hrScale;
    DWORD patient;
    friend bool operator==(const Stored&, const Stored&) = default;
};

// Writes all three values under the given hive. A test stores under HKEY_LOCAL_MACHINE to supply
// defaults, or under HKEY_CURRENT_USER to supply the user's own settings.
void Store(RegHive hive, Stored values) {
    RegKey key;
    ASSERT_EQ(RegKey::Create(hive, kSettingsKey, &key), ERROR_SUCCESS);
    key.SetDWord("Time Scale", values.timeScale);
    key.SetDWord("HR Scale Type", values.hrScale);
    key.SetDWord("Display patient info", values.patient);
}

// Returns nullopt when the current user's key cannot be opened, so "nothing stored" stays distinct
// from stored zeros. Otherwise each value starts at zero before it is queried.
std::optional<Stored> UserSettings() {
    RegKey key;
    if (RegKey::Open(HKEY_CURRENT_USER, kSettingsKey, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    Stored values{};
    key.QueryDWord("Time Scale", &values.timeScale);
    key.QueryDWord("HR Scale Type", &values.hrScale);
    key.QueryDWord("Display patient info", &values.patient);
    return values;
}

// What the sheet shows: the two list positions and the checked radio's id.
struct Shown {
    // The order here differs from Stored: the HR list comes first, so {0, 2, 1009} means HR index
    // 0 and time-scale index 2.
    int hrScale;
    int timeScale;
    // 1009 or 1010, whichever radio is checked; 0 when neither is.
    int patient;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Finds the sheet's control whose object name is the decimal id. A missing control is reported
// with that id.
template <typename T>
T* Control(QDialog& sheet, int id) {
    T* control = sheet.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// 1009 is tested first, so if both radios were checked the result would read 1009.
Shown ShownOn(QDialog& sheet) {
    return {Control<QComboBox>(sheet, 1001)->currentIndex(),
            Control<QComboBox>(sheet, 1002)->currentIndex(),
            Control<QRadioButton>(sheet, 1009)->isChecked()   ? 1009
            : Control<QRadioButton>(sheet, 1010)->isChecked() ? 1010
                                                              : 0};
}

// Each test gets a fresh frame whose modal sheets run through the scripted runner. Three two-entry
// recordings are written in the test directory for the tests that open windows.
class Preferences : public vora::testing::PipelineTest {
  protected:
    static void SetUpTestSuite() { vora::testing::EnsureTestApplication(); }
    void SetUp() override {
        PipelineTest::SetUp();
        // Provides the settings class the Preferences command creates; the last test registers it
        // again with a different second argument.
        ASSERT_EQ(vora::testing::RegisterModule(VORA_VISUAL_MODULE), S_OK);
        vora::testing::RecordingFileBuilder b;
        b.UA(1).UA(2);
        for (const char* name : {"a.vor", "b.vor", "c.vor"}) {
            Write(b, name);
        }
        // Every sheet the runner opens passes through OnSheet before the scripted answer closes
        // it.
        modal_.OnOpen([this](QDialog& sheet) { OnSheet(sheet); });
    }
    // The sheet is recorded before change_ edits it, so shown_ holds what was loaded from storage,
    // not what the test set.
    virtual void OnSheet(QDialog& sheet) {
        shown_.push_back(ShownOn(sheet));
        if (change_) {
            change_(sheet);
        }
    }
    void Open(const char* name) { frame_.OpenFile(Dir() + "/" + name); }
    // The scale commands checked in the frame, in the order 32782 32777 32778 218 217.
    std::vector<int> CheckedScales() const {
        // Reads the check state of the frame's five scale actions, so a test can see which scales
        // the frame marks after the sheet closes.
        std::vector<int> checked;
        for (const int id : {command::kScale1cm, command::kScale2cm, command::kScale3cm,
                             command::kRate30To240, command::kRate50To210}) {
            if (frame_.Actions().Action(id)->isChecked()) {
                checked.push_back(id);
            }
        }
        return checked;
    }
    // The window is an index in the area's creation order. The cast relies on windows_ having
    // built every window's widget.
    std::vector<int> CommandsOf(int window) const {
        return dynamic_cast<StandInRecordingWindow*>(
                   frame_.Area()->subWindowList()[window]->widget())
            ->Commands();
    }

    // The members are constructed in declaration order, and frame_ takes references to prompt_,
    // windows_ and modal_, so it must stay declared after them.
    ScriptedPrompt prompt_;
    ScriptedModalRunner modal_;
    StandInRecordingWindowFactory windows_{prompt_};
    MainFrame frame_{prompt_, windows_, modal_};
    std::vector<Shown> shown_;
    std::function<void(QDialog&)> change_;
};

TEST_F(Preferences, WithoutUserSettingsTheMachineDefaultsAreShownAndOkStoresThem) {
    Store(HKEY_LOCAL_MACHINE, {3, 0, 1});
    // A non-null pointer after the command proves the sheet was actually opened.
    QDialog* seen = nullptr;
    change_ = [&seen](QDialog& sheet) {
        seen = &sheet;
        const QTabWidget* pages = dynamic_cast<CPrefPropSheet&>(sheet).Pages();
        EXPECT_EQ(sheet.windowTitle(), "Preferences");
        ASSERT_EQ(pages->count(), 2);
        EXPECT_EQ(pages->tabText(0), "Trace Settings");
        EXPECT_EQ(pages->tabText(1), "Patient Data");
        EXPECT_EQ(pages->currentIndex(), 0);
        const QComboBox* hr = Control<QComboBox>(sheet, 1001);
        EXPECT_EQ(hr->itemText(0), "30-240 bpm, 30 bpm/cm");
        EXPECT_EQ(hr->itemText(1), "50-210 bpm, 20 bpm/cm");
        EXPECT_EQ(Control<QComboBox>(sheet, 1002)->itemText(2), "3 cm/min");
    };
    // Accepted plays the part of OK.
    modal_.Answer(QDialog::Accepted);
    frame_.OnCommand(command::kPreferences);

    ASSERT_NE(seen, nullptr);
    // Tracing the machine values {3, 0, 1}: HR 0 selects index 0, time scale 3 selects index 2,
    // and patient 1 checks radio 1009. OK then copies that triple to the current user.
    EXPECT_EQ(shown_, (std::vector<Shown>{{0, 2, 1009}}));
    EXPECT_EQ(UserSettings(), (Stored{3, 0, 1}));
    // Time scale 3 and HR 0 check the 3 cm and 30-240 commands.
    EXPECT_EQ(CheckedScales(), (std::vector<int>{command::kScale3cm, command::kRate30To240}));
    EXPECT_TRUE(prompt_.Shown().empty());
}

// No answer is scripted, so the sheet is cancelled after change_ has altered every control.
TEST_F(Preferences, CancelWritesAndSendsNothingAndTheChecksFollowTheStoredScales) {
    Store(HKEY_CURRENT_USER, {2, 1, 0});
    Open("a.vor");
    change_ = [](QDialog& sheet) {
        Control<QComboBox>(sheet, 1001)->setCurrentIndex(0);
        Control<QComboBox>(sheet, 1002)->setCurrentIndex(2);
        Control<QRadioButton>(sheet, 1009)->setChecked(true);
    };
    frame_.OnCommand(command::kPreferences);  // the script answers Cancel

    // Stored {2, 1, 0} shows as HR index 1, time index 1 and radio 1010, so the loaded time index
    // is the stored value minus one.
    EXPECT_EQ(shown_, (std::vector<Shown>{{1, 1, 1010}}));
    EXPECT_EQ(UserSettings(), (Stored{2, 1, 0}));
    // The open window receives no settings command on Cancel.
    EXPECT_TRUE(CommandsOf(0).empty());
    EXPECT_EQ(CheckedScales(), (std::vector<int>{command::kScale2cm, command::kRate50To210}));
}

// Time scale 7 has no list entry, so the list shows index -1. Only the radio is changed before OK.
TEST_F(Preferences, AStoredTimeScaleTheListCannotShowSurvivesOk) {
    Store(HKEY_CURRENT_USER, {7, 0, 1});
    change_ = [](QDialog& sheet) { Control<QRadioButton>(sheet, 1010)->setChecked(true); };
    modal_.Answer(QDialog::Accepted);
    frame_.OnCommand(command::kPreferences);

    EXPECT_EQ(shown_, (std::vector<Shown>{{0, -1, 1009}}));
    // The unshowable 7 is written back unchanged, while the radio change stores patient 0.
    EXPECT_EQ(UserSettings(), (Stored{7, 0, 0}));
    // No centimetre scale matches 7, so only the HR command is checked.
    EXPECT_EQ(CheckedScales(), (std::vector<int>{command::kRate30To240}));
}

TEST_F(Preferences, OkReachesEveryRecordingWindowOnceAndTheCurrentOneStaysCurrent) {
    Store(HKEY_CURRENT_USER, {1, 1, 1});
    for (const char* name : {"a.vor", "b.vor", "c.vor"}) {
        Open(name);
    }
    QMdiSubWindow* middle = frame_.Area()->subWindowList()[1];
    // The middle window is made current so the test can check that sending settings to all windows
    // does not move the focus.
    frame_.Area()->setActiveSubWindow(middle);
    change_ = [](QDialog& sheet) {
        Control<QComboBox>(sheet, 1002)->setCurrentIndex(1);
        Control<QRadioButton>(sheet, 1010)->setChecked(true);
    };
    modal_.Answer(QDialog::Accepted);
    frame_.OnCommand(command::kPreferences);

    for (int window = 0; window < 3; ++window) {
        // Each window gets exactly one kSettingsChanged, never a duplicate.
        EXPECT_EQ(CommandsOf(window), std::vector<int>{command::kSettingsChanged}) << window;
    }
    EXPECT_EQ(frame_.Area()->currentSubWindow(), middle);
    // From {1, 1, 1}: time index 1 stores 2, HR stays 1, and radio 1010 stores 0.
    EXPECT_EQ(UserSettings(), (Stored{2, 1, 0}));
    EXPECT_EQ(CheckedScales(), (std::vector<int>{command::kScale2cm, command::kRate50To210}));
}

TEST_F(Preferences, AFailedSaveShowsTheErrorAndKeepsTheSheetOpen) {
    Store(HKEY_CURRENT_USER, {1, 1, 0});
    Open("a.vor");
    // The current user's hive file in the test directory; replacing it with a directory makes the
    // save fail.
    const std::filesystem::path hive = std::filesystem::path(Dir()) / "HKEY_CURRENT_USER.hive";
    change_ = [&hive](QDialog& sheet) {
        Control<QComboBox>(sheet, 1002)->setCurrentIndex(2);
        // The user's hive can no longer be written.
        std::filesystem::remove(hive);
        std::filesystem::create_directory(hive);
    };
    // The first OK fails to save, so the sheet opens a second time and is cancelled, hence the two
    // Preferences titles.
    modal_.Answer(QDialog::Accepted);  // then Cancel
    // An earlier, unrelated failure's text must not be what the box says.
    SetErrorInfo(0, CreateErrorInfo("The class {1234} is not registered.", "Earlier", {}).Get());
    frame_.OnCommand(command::kPreferences);

    EXPECT_EQ(modal_.Titles(), (std::vector<std::string>{"Preferences", "Preferences"}));
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_EQ(prompt_.Shown()[0].text.find("not registered"), std::string::npos)
        << prompt_.Shown()[0].text;
    EXPECT_EQ(prompt_.Shown()[0].caption, "Error");
    EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::kError);
    EXPECT_TRUE(CommandsOf(0).empty());
    // The checks keep the stored {1, 1, 0}, not the time scale set on the sheet.
    EXPECT_EQ(CheckedScales(), (std::vector<int>{command::kScale1cm, command::kRate50To210}));
}

TEST_F(Preferences, WithoutTheSettingsClassTheFatalBoxIsShownAndNoSheet) {
    // After this re-registration the command reports the creation failure instead of opening a
    // sheet.
    ASSERT_EQ(vora::testing::RegisterModule(VORA_VISUAL_MODULE, true), S_OK);
    frame_.OnCommand(command::kPreferences);

    EXPECT_TRUE(modal_.Titles().empty());
    ASSERT_EQ(prompt_.Shown().size(), 1u);
    EXPECT_NE(prompt_.Shown()[0].text.find("Failed to create instance of ViewConfiguration object"),
              std::string::npos);
}

}  // namespace
