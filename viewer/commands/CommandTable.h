#pragma once
// Every command of the viewer, written once: its number, its menu text, its status-bar
// prompt and tooltip, and its traits. The numbers are shared with the recording windows, the
// saved toolbar layout and the preferences, so they never change.
//
// The text is the menu's (or, for a command only on a toolbar, its button's), with the
// shortcut after a tab as the menus show it; the shortcut is taken from there. The tips are
// the string-table entry, the prompt and the tooltip split at the first line feed, written
// out exactly as the status bar and the tooltip show them, blanks included. A command
// without a text has no action in the frame's menus and toolbars.
//
// X(name, number, text, tips, traits)
#define VORA_VIEWER_COMMANDS(X)                                                                    \
    X(kOpen, 57601, "&Open...\tCtrl+O", "Open an existing document\nOpen", kPlain)                 \
    X(kClose, 57602, "&Close", "Close the active document\nClose", kPlain)                         \
    X(kPrint, 57607, "&Print...\tCtrl+P", "Print the active document\nPrint",                      \
      kNeedsRecording | kNeedsPrintout)                                                            \
    X(kPrintPreview, 241, "Print preview", nullptr, kCheckable | kNeedsRecording | kNeedsPrintout) \
    X(kSend, 252, "Send...", "Send to mail recipient\nSend", kNeedsRecording)                      \
    X(kPreferences, 236, "Preferences...", "Change application settings\nPreferences", kPlain)     \
    X(kExit, 57665, "E&xit", "Quit the application; prompts to save documents\nExit", kPlain)      \
    X(kInfo, 204, "&Info\tF2", "Show or hide info\nInfo", kCheckable | kNeedsRecording | kView)    \
    X(kOverview, 203, "&Overview\tF3", "Show or hide overview\nOverview",                          \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kSplitTraces, 32786, "Split FECG/US1 and US2",                                               \
      "Split FECG/US1 and US2\nSplit FECG/US1 and US2  ", kCheckable | kNeedsRecording | kView)    \
    X(kOverlapTraces, 32787, "Overlap FECG/US1 and US2",                                           \
      "Overlap FECG/US1 and US2\nOverlap FECG/US1 and US2  ",                                      \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kEventsInside, 220, "Inside trace", nullptr, kCheckable | kView)                             \
    X(kEventsBelow, 221, "Below trace", nullptr, kCheckable | kView)                               \
    X(kStData, 32784, "ST\tAlt+S", "Show or hide ST data\n Toggle ST data",                        \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kScale1cm, 32782, "1cm / min", "1 cm / min\n1cm / min",                                      \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kScale2cm, 32777, "2cm / min", "2 cm / min\n2cm / min",                                      \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kScale3cm, 32778, "3cm / min", "3 cm / min\n3cm / min",                                      \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kRate30To240, 218, "30 - 240 bpm", "30 - 240 bpm\n30 - 240 bpm",                             \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kRate50To210, 217, "50 - 210 bpm", "50 - 210 bpm\n50 - 210 bpm",                             \
      kCheckable | kNeedsRecording | kView)                                                        \
    X(kStandardToolbar, 228, "Standard", "Show or hide Standard toolbar\nToggle Standard toolbar", \
      kCheckable)                                                                                  \
    X(kAdvancedToolbar, 229, "Advanced", "Show or hide Advanced toolbar\nToggle Advanced toolbar", \
      kCheckable)                                                                                  \
    X(kStatusBar, 59393, "&Status Bar", "Show or hide the status bar\nToggle StatusBar",           \
      kCheckable)                                                                                  \
    X(kCascade, 57650, "&Cascade", "Arrange windows so they overlap\nCascade Windows", kPlain)     \
    X(kTileHorizontally, 57651, "&Tile Horizontally",                                              \
      "Arrange windows as non-overlapping tiles\nTile Windows", kPlain)                            \
    X(kTileVertically, 57652, "Tile &Vertically",                                                  \
      "Arrange windows as non-overlapping tiles\nTile Windows", kPlain)                            \
    X(kAbout, 57664, "&About VORA Viewer...", "About\nAbout", kPlain)                              \
    /* The print preview's own toolbar. */                                                         \
    X(kPreviousPage, 32807, nullptr, nullptr, kPlain)                                              \
    X(kNextPage, 32808, nullptr, nullptr, kPlain)                                                  \
    X(kClosePreview, 32809, nullptr, nullptr, kPlain)                                              \
    /* Sent to every recording window after the settings changed; on no menu. */                   \
    X(kSettingsChanged, 238, nullptr, nullptr, kPlain)

namespace command {

enum Trait : unsigned {
    kPlain = 0,
    kCheckable = 1u << 0,
    // Disabled while no recording window is current; the current window enables it when it
    // gets the focus.
    kNeedsRecording = 1u << 1,
    // Enabled by the window only where it has its printout.
    kNeedsPrintout = 1u << 2,
    // Changes what the recording window shows. Ignored while the print preview shows, and
    // disabled then when it needs a recording.
    kView = 1u << 3,
};

#define VORA_COMMAND_NUMBER(name, number, text, tips, traits) constexpr int name = number;
VORA_VIEWER_COMMANDS(VORA_COMMAND_NUMBER)
#undef VORA_COMMAND_NUMBER

struct Row {
    int id;
    const char* text;  // null for a command without a frame action
    const char* tips;  // null for a command without a string-table entry
    unsigned traits;
};

#define VORA_COMMAND_ROW(name, number, text, tips, traits) Row{number, text, tips, traits},
inline constexpr Row kRows[] = {VORA_VIEWER_COMMANDS(VORA_COMMAND_ROW)};
#undef VORA_COMMAND_ROW

constexpr bool NumbersAreUnique() {
    for (const Row& a : kRows) {
        for (const Row& b : kRows) {
            if (&a != &b && a.id == b.id) {
                return false;
            }
        }
    }
    return true;
}
static_assert(NumbersAreUnique(), "two commands share a number");

// The row of a command number; null for a number that is no command.
constexpr const Row* Find(int id) {
    for (const Row& row : kRows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// True when `id` is a command with every trait of `traits`.
constexpr bool Has(int id, unsigned traits) {
    const Row* row = Find(id);
    return row != nullptr && (row->traits & traits) == traits;
}

// Calls `f` with the number of each command that has every trait of `all` and none of
// `none`, in the table's order.
template <class F>
void EachWith(unsigned all, unsigned none, F&& f) {
    for (const Row& row : kRows) {
        if ((row.traits & all) == all && (row.traits & none) == 0) {
            f(row.id);
        }
    }
}

}  // namespace command
