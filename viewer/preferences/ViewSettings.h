#pragma once
// The stored view settings (paper speed, heart-rate scale, patient data on screen): the
// user's, else the machine's defaults; the user's are the ones written.
#include <functional>

#include "interfaces/VorVisual.h"

// Where the viewer keeps its view settings, below the user's and the machine's keys.
inline constexpr const char* kSettingsKey =
    "Software\\Tavrolin Vidavov\\VORA viewer\\Configuration";

// Loads the user's settings, else the machine's defaults. When the user's settings cannot
// be read at all (a damaged file), `unreadable` is told the failure, whose error information
// names the file and the reason, and the machine's defaults are tried; when those fail too the settings stay as they were. S_OK, or the
// machine's failure.
HRESULT LoadViewSettings(IViewConfiguration& settings,
                         const std::function<void(HRESULT)>& unreadable = {});
// Stores the settings as the user's.
HRESULT SaveViewSettings(IViewConfiguration& settings);
