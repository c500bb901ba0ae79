/*
 * Builds the frame's menus from the shared FrameActions. Each menu holds actions that already
 * exist, so checking or disabling an action shows the change in every menu and toolbar that holds
 * it. Each call to ToolbarsMenu or HelpMenu makes a new QMenu, so the two bars get separate menus
 * that carry the same actions.
 */
#include "viewer/frame/FrameMenus.h"

#include <QMenu>
#include <initializer_list>

#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"

namespace {

// Id 0 marks a separator in the id lists, so no command with id 0 can be placed in a menu.
constexpr int kSeparator = 0;

QMenu* Menu(const char* title, QWidget* owner) {
    auto* menu = new QMenu(QString::fromUtf8(title), owner);
    // Actions carry tooltips for the toolbars; turning them off here keeps them from showing over
    // menu items.
    menu->setToolTipsVisible(false);
    return menu;
}

// Ids are added in the order given, and each kSeparator becomes a separator at that place.
void Add(QMenu* menu, const FrameActions& actions, std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (id == kSeparator) {
            menu->addSeparator();
        } else {
            menu->addAction(actions.Action(id));
        }
    }
}

QMenu* ToolbarsMenu(const FrameActions& actions, QWidget* owner) {
    QMenu* toolbars = Menu("&Toolbars", owner);
    Add(toolbars, actions, {command::kStandardToolbar, command::kAdvancedToolbar});
    return toolbars;
}

QMenu* HelpMenu(const FrameActions& actions, QWidget* owner) {
    QMenu* help = Menu("&Help", owner);
    Add(help, actions, {command::kAbout});
    return help;
}

}  // namespace

std::vector<QMenu*> BuildNoRecordingMenus(const FrameActions& actions, QWidget* owner) {
    QMenu* file = Menu("&File", owner);
    Add(file, actions,
        {command::kOpen, kSeparator, command::kPreferences, kSeparator, command::kExit});
    QMenu* view = Menu("&View", owner);
    view->addMenu(ToolbarsMenu(actions, owner));
    Add(view, actions, {command::kStatusBar});
    return {file, view, HelpMenu(actions, owner)};
}

std::vector<QMenu*> BuildRecordingMenus(const FrameActions& actions, QWidget* owner,
                                        QMenu** windowMenu) {
    QMenu* file = Menu("&File", owner);
    Add(file, actions,
        {command::kOpen, command::kClose, kSeparator, command::kPrint, command::kPrintPreview,
         kSeparator, command::kSend, kSeparator, command::kPreferences, kSeparator,
         command::kExit});
    QMenu* view = Menu("&View", owner);
    Add(view, actions, {command::kInfo, command::kOverview, kSeparator});
    // The HR Traces and Events submenus are created by `view` itself and belong to it.
    QMenu* traces = view->addMenu("HR Traces");
    Add(traces, actions, {command::kSplitTraces, command::kOverlapTraces});
    QMenu* events = view->addMenu("Events");
    Add(events, actions, {command::kEventsInside, command::kEventsBelow});
    Add(view, actions, {kSeparator, command::kStData, kSeparator});
    view->addMenu(ToolbarsMenu(actions, owner));
    Add(view, actions, {command::kStatusBar});
    QMenu* window = Menu("&Window", owner);
    AddWindowCommands(actions, window);
    *windowMenu = window;
    return {file, view, window, HelpMenu(actions, owner)};
}

// Used both when the bar is built and on each refill of the Window menu, so the fixed commands
// stay the same in both cases.
void AddWindowCommands(const FrameActions& actions, QMenu* menu) {
    Add(menu, actions, {command::kCascade, command::kTileHorizontally, command::kTileVertically});
}
