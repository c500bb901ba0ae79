#pragma once
// The View menu's commands and check marks on a composite view: band, trace and pane
// choices of one window, and the paper speed and heart-rate scale that every window shares
// through the stored settings. Each command is its sequence of display calls; the first call
// that fails ends it with that call's result.
#include <functional>

#include "interfaces/VorVisual.h"

class FrameActions;

// Runs one of the View menu's and the scales' commands (those of the command table's view
// trait) on `view`; `save` stores the settings after a scale change. The result
// of the first failing call, else S_OK.
HRESULT RunViewCommand(int id, IMultiView& view, const std::function<HRESULT()>& save);

// What the check marks show, read from the view.
struct ViewMenuState {
    bool overview = false;
    bool tabPages = false;
    LONG cmPerMinute = 0;  // paper speed
    EHRScale hrScale = hrs50to210;
    bool st = false;
    bool split = false;
    bool eventsBelow = false;
};

HRESULT ReadViewMenuState(IMultiView& view, ViewMenuState* state);
// Sets the check marks of the twelve commands.
void ShowViewMenuState(const ViewMenuState& state, const FrameActions& actions);
