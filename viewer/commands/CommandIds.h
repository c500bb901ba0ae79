#pragma once
// The viewer's command numbers. They are shared with the recording windows, the saved
// toolbar layout and the preferences, so they never change.
namespace command {

constexpr int kOpen = 57601;
constexpr int kClose = 57602;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 241;
constexpr int kSend = 252;
constexpr int kPreferences = 236;
constexpr int kExit = 57665;
constexpr int kInfo = 204;
constexpr int kOverview = 203;
constexpr int kSplitTraces = 32786;
constexpr int kOverlapTraces = 32787;
constexpr int kEventsInside = 220;
constexpr int kEventsBelow = 221;
constexpr int kStData = 32784;
constexpr int kScale1cm = 32782;
constexpr int kScale2cm = 32777;
constexpr int kScale3cm = 32778;
constexpr int kRate30To240 = 218;
constexpr int kRate50To210 = 217;
constexpr int kStandardToolbar = 228;
constexpr int kAdvancedToolbar = 229;
constexpr int kStatusBar = 59393;
constexpr int kCascade = 57650;
constexpr int kTileHorizontally = 57651;
constexpr int kTileVertically = 57652;
constexpr int kAbout = 57664;
// The print preview's own toolbar.
constexpr int kPreviousPage = 32807;
constexpr int kNextPage = 32808;
constexpr int kClosePreview = 32809;
// Sent to every recording window after the settings changed; on no menu.
constexpr int kSettingsChanged = 238;

}  // namespace command
