#pragma once
// One action per command of the frame's menus and toolbars, with its menu text, shortcut,
// status-bar prompt and tooltip, and its enabled and checked state. Menus and toolbars show
// the same action, so a state set here shows in both.
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <utility>

class QAction;
class QWidget;

class FrameActions {
  public:
    // Creates every action as a child of `owner`, where its shortcut works whichever menu is
    // shown. `triggered` receives the command id of each action the user triggers.
    FrameActions(QWidget* owner, std::function<void(int)> triggered);

    // The action of a command; null for an id that has none.
    QAction* Action(int id) const;
    void Enable(int id, bool enabled) const;
    void Check(int id, bool checked) const;
    // Checks the paper-speed command of `cmPerMinute` (1, 2, 3) and the heart-rate
    // command of `hrScale` (0: 30-240, 1: 50-210), unchecking the others.
    void ShowScales(int cmPerMinute, int hrScale) const;
    // Disables the commands that need a recording window.
    void DisableRecordingCommands() const;

  private:
    std::map<int, QAction*> actions_;
};

// The status-bar prompt and the tooltip of a command, the two halves of its tips split at
// the first line feed; both empty when the command has none.
std::pair<std::string, std::string> CommandTips(int id);
