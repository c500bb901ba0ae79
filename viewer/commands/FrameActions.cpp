#include "viewer/commands/FrameActions.h"

#include <QAction>
#include <QWidget>

#include "viewer/commands/CommandIds.h"
#include "viewer/resources/ViewerResources.h"

namespace {

struct CommandRow {
    int id;
    const char* text;  // the menu text, or the tooltip's for a toolbar-only command
    const char* shortcut;
    bool checkable;
};

// The menu texts carry their shortcut after a tab, as the menus show them.
constexpr CommandRow kCommands[] = {
    {command::kOpen, "&Open...\tCtrl+O", "Ctrl+O", false},
    {command::kClose, "&Close", "", false},
    {command::kPrint, "&Print...\tCtrl+P", "Ctrl+P", false},
    {command::kPrintPreview, "Print preview", "", true},
    {command::kSend, "Send...", "", false},
    {command::kPreferences, "Preferences...", "", false},
    {command::kExit, "E&xit", "", false},
    {command::kInfo, "&Info\tF2", "F2", true},
    {command::kOverview, "&Overview\tF3", "F3", true},
    {command::kSplitTraces, "Split FECG/US1 and US2", "", true},
    {command::kOverlapTraces, "Overlap FECG/US1 and US2", "", true},
    {command::kEventsInside, "Inside trace", "", true},
    {command::kEventsBelow, "Below trace", "", true},
    {command::kStData, "ST\tAlt+S", "Alt+S", true},
    {command::kScale1cm, "1cm / min", "", true},
    {command::kScale2cm, "2cm / min", "", true},
    {command::kScale3cm, "3cm / min", "", true},
    {command::kRate30To240, "30 - 240 bpm", "", true},
    {command::kRate50To210, "50 - 210 bpm", "", true},
    {command::kStandardToolbar, "Standard", "", true},
    {command::kAdvancedToolbar, "Advanced", "", true},
    {command::kStatusBar, "&Status Bar", "", true},
    {command::kCascade, "&Cascade", "", false},
    {command::kTileHorizontally, "&Tile Horizontally", "", false},
    {command::kTileVertically, "Tile &Vertically", "", false},
    {command::kAbout, "&About VORA Viewer...", "", false},
};

struct StringRow {
    int id;
    const char* text;
};

// The string table, verbatim: the blanks and spellings are the program's own.
constexpr StringRow kStrings[] = {
    {command::kOpen, "Open an existing document\nOpen"},
    {command::kClose, "Close the active document\nClose"},
    {command::kPrint, "Print the active document\nPrint"},
    {command::kSend, "Send to mail recipient\nSend"},
    {command::kPreferences, "Change application settings\nPreferences"},
    {command::kExit, "Quit the application; prompts to save documents\nExit"},
    {command::kInfo, "Show or hide info\nInfo"},
    {command::kOverview, "Show or hide overview\nOverview"},
    {command::kSplitTraces, "Split FECG/US1 and US2\nSplit FECG/US1 and US2  "},
    {command::kOverlapTraces, "Overlap FECG/US1 and US2\nOverlap FECG/US1 and US2  "},
    {command::kStData, "Show or hide ST data\n Toggle ST data"},
    {command::kScale1cm, "1 cm / min\n1cm / min"},
    {command::kScale2cm, "2 cm / min\n2cm / min"},
    {command::kScale3cm, "3 cm / min\n3cm / min"},
    {command::kRate30To240, "30 - 240 bpm\n30 - 240 bpm"},
    {command::kRate50To210, "50 - 210 bpm\n50 - 210 bpm"},
    {command::kStandardToolbar, "Show or hide Standard toolbar\nToggle Standard toolbar"},
    {command::kAdvancedToolbar, "Show or hide Advanced toolbar\nToggle Advanced toolbar"},
    {command::kStatusBar, "Show or hide the status bar\nToggle StatusBar"},
    {command::kCascade, "Arrange windows so they overlap\nCascade Windows"},
    {command::kTileHorizontally, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {command::kTileVertically, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {command::kAbout, "About\nAbout"},
};

}  // namespace

const int FrameActions::kRecordingCommands[13] = {
    command::kOverview,      command::kInfo,        command::kScale1cm,    command::kScale2cm,
    command::kScale3cm,      command::kRate30To240, command::kRate50To210, command::kStData,
    command::kOverlapTraces, command::kSplitTraces, command::kPrint,       command::kSend,
    command::kPrintPreview};

std::pair<std::string, std::string> CommandTips(int id) {
    for (const StringRow& row : kStrings) {
        if (row.id == id) {
            const std::string text = row.text;
            const size_t split = text.find('\n');
            if (split == std::string::npos) {
                return {text, ""};
            }
            return {text.substr(0, split), text.substr(split + 1)};
        }
    }
    return {};
}

FrameActions::FrameActions(QWidget* owner, std::function<void(int)> triggered) {
    for (const CommandRow& row : kCommands) {
        auto* action = new QAction(QString::fromUtf8(row.text), owner);
        action->setObjectName(QString::number(row.id));
        action->setCheckable(row.checkable);
        if (*row.shortcut != '\0') {
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        const auto [prompt, tip] = CommandTips(row.id);
        action->setStatusTip(QString::fromStdString(prompt));
        action->setToolTip(QString::fromStdString(tip));
        action->setIcon(CommandIcon(row.id));
        if (!tip.empty()) {
            action->setIconText(QString::fromStdString(tip));
        }
        const int id = row.id;
        QObject::connect(action, &QAction::triggered, owner, [triggered, id] { triggered(id); });
        owner->addAction(action);
        actions_[row.id] = action;
    }
    Check(command::kStandardToolbar, true);
    Check(command::kAdvancedToolbar, false);
    Check(command::kStatusBar, true);
    DisableRecordingCommands();
}

QAction* FrameActions::Action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void FrameActions::Enable(int id, bool enabled) const {
    if (QAction* action = Action(id)) {
        action->setEnabled(enabled);
    }
}

void FrameActions::Check(int id, bool checked) const {
    if (QAction* action = Action(id)) {
        action->setChecked(checked);
    }
}

void FrameActions::ShowScales(int cmPerMinute, int hrScale) const {
    Check(command::kScale1cm, cmPerMinute == 1);
    Check(command::kScale2cm, cmPerMinute == 2);
    Check(command::kScale3cm, cmPerMinute == 3);
    Check(command::kRate30To240, hrScale == 0);
    Check(command::kRate50To210, hrScale == 1);
}

void FrameActions::DisableRecordingCommands() const {
    for (const int id : kRecordingCommands) {
        Enable(id, false);
    }
}
