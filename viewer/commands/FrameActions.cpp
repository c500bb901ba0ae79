/*
 * Turns the command table into the frame's QActions. Each row with a text gets one, named by its
 * number and given its shortcut, tips, icon and checkability, and kept in a map by number. Enable,
 * Check and ShowScales go through that map, so a number without an action is skipped.
 */
#include "viewer/commands/FrameActions.h"

#include <QAction>
#include <QWidget>
#include <cstring>

#include "interfaces/ChartContract.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/resources/ViewerResources.h"

// The tips split at the first line feed with blanks kept: the ST entry gives the prompt "Show or
// hide ST data" and the tip " Toggle ST data". Without a line feed, all of it is the prompt;
// without tips, both are empty.
std::pair<std::string, std::string> CommandTips(int id) {
    const command::Row* row = command::Find(id);
    if (row == nullptr || row->tips == nullptr) {
        return {};
    }
    const std::string text = row->tips;
    const size_t split = text.find('\n');
    if (split == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, split), text.substr(split + 1)};
}

FrameActions::FrameActions(QWidget* owner, std::function<void(int)> triggered) {
    for (const command::Row& row : command::kRows) {
        if (row.text == nullptr) {
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(row.text), owner);
        action->setObjectName(QString::number(row.id));
        action->setCheckable((row.traits & command::kCheckable) != 0);
        // The menus show the shortcut after a tab; the same keys trigger the command.
        if (const char* tab = std::strchr(row.text, '\t')) {
            action->setShortcut(QKeySequence(QString::fromLatin1(tab + 1)));
            // The keys act while the frame's window is active.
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
    // Standard toolbar and status bar start shown and Advanced hidden; commands needing a
    // recording stay disabled until a window enables them.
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
    namespace paper_speed = vora::chart::paper_speed;
    Check(command::kScale1cm, cmPerMinute == paper_speed::kOneCm);
    Check(command::kScale2cm, cmPerMinute == paper_speed::kTwoCm);
    Check(command::kScale3cm, cmPerMinute == paper_speed::kThreeCm);
    // A scale that matches none of these values leaves every choice of its group unchecked.
    Check(command::kRate30To240, hrScale == 0);
    Check(command::kRate50To210, hrScale == 1);
}

void FrameActions::DisableRecordingCommands() const {
    command::EachWith(command::kNeedsRecording, 0, [this](int id) { Enable(id, false); });
}
