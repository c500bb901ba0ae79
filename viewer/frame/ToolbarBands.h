#pragma once
// The frame's toolbar layout as bands in order: the menu bar, the Standard toolbar and the
// Advanced toolbar, each with its width, whether it starts a new line and whether it is
// hidden. Qt keeps its own toolbar state opaque; this model is what the registry stores.
#include <cstdint>
#include <vector>

struct ToolbarBand {
    uint32_t id = 0;
    int width = 0;
    bool breakLine = false;
    bool hidden = false;

    friend bool operator==(const ToolbarBand&, const ToolbarBand&) = default;
};

class ToolbarBands {
  public:
    static constexpr uint32_t kMenuBand = 0xEB00;
    static constexpr uint32_t kStandardBand = 0xEB01;
    static constexpr uint32_t kAdvancedBand = 0xEB02;
    static constexpr int kStandardWidth = 280;

    // The layout at creation: the menu bar, the Standard toolbar on a new line and the
    // Advanced toolbar beside it, hidden.
    ToolbarBands();

    // The band a toolbar command shows or hides (Standard, Advanced), or 0 for another id.
    static uint32_t BandOfCommand(int id);
    // Shows a hidden band or hides a shown one; the band after the second one then starts a
    // new line exactly while the second one is hidden. False for an unknown band.
    bool Toggle(uint32_t id);
    bool Visible(uint32_t id) const;
    void SetWidth(uint32_t id, int width);

    const std::vector<ToolbarBand>& Bands() const { return bands_; }

  private:
    ToolbarBand* Find(uint32_t id);

    std::vector<ToolbarBand> bands_;
};
