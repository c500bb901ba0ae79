/*
 * Keeps the band layout as a vector in a fixed order and changes it in place. Toggle, Visible,
 * SetWidth and Find each look a band up by its id with a linear search.
 */
#include "viewer/frame/ToolbarBands.h"

#include "viewer/commands/CommandTable.h"

// The Standard band must stay second and the Advanced band third, because Toggle uses that order
// to move Advanced onto its own line.
ToolbarBands::ToolbarBands()
    : bands_{{kMenuBand, 0, false, false},
             {kStandardBand, kStandardWidth, true, false},
             {kAdvancedBand, 0, false, true}} {}

uint32_t ToolbarBands::BandOfCommand(int id) {
    switch (id) {
        case command::kStandardToolbar:
            return kStandardBand;
        case command::kAdvancedToolbar:
            return kAdvancedBand;
        default:
            return 0;
    }
}

bool ToolbarBands::Toggle(uint32_t id) {
    ToolbarBand* band = Find(id);
    if (band == nullptr) {
        return false;
    }
    band->hidden = !band->hidden;
    // This compares addresses, so only the entry at index 1 moves the next band. For example,
    // hiding Standard sets Advanced's breakLine to true, and showing it again clears it. Toggling
    // Advanced changes no breakLine.
    if (band == &bands_[1] && bands_.size() > 2) {
        bands_[2].breakLine = band->hidden;
    }
    return true;
}

bool ToolbarBands::Visible(uint32_t id) const {
    for (const ToolbarBand& band : bands_) {
        if (band.id == id) {
            return !band.hidden;
        }
    }
    // An unknown id counts as not visible. Find returns null for it, and SetWidth then ignores the
    // call.
    return false;
}

void ToolbarBands::SetWidth(uint32_t id, int width) {
    if (ToolbarBand* band = Find(id)) {
        band->width = width;
    }
}

ToolbarBand* ToolbarBands::Find(uint32_t id) {
    for (ToolbarBand& band : bands_) {
        if (band.id == id) {
            return &band;
        }
    }
    return nullptr;
}
