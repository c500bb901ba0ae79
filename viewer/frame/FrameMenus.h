#pragma once
// The frame's two menu bars: the short one shown while no recording is open and the full
// one shown while a recording window exists. Both show the frame's actions, so a command
// has one state in every menu and toolbar.
#include <vector>

class FrameActions;
class QMenu;
class QWidget;

std::vector<QMenu*> BuildNoRecordingMenus(const FrameActions& actions, QWidget* owner);
// `windowMenu` receives the Window menu, which the frame fills with the open windows.
std::vector<QMenu*> BuildRecordingMenus(const FrameActions& actions, QWidget* owner,
                                        QMenu** windowMenu);
// The Window menu's fixed commands.
void AddWindowCommands(const FrameActions& actions, QMenu* menu);
