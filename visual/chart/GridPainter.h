#pragma once
// Paints a grid's paper for one pass through a device context, from the geometry of
// GridGeometry: stripes in the background pass, labels in the labels pass, the labels' room
// cut out of the clip in the clip pass, and the lines in the lines pass.
#include <string>

#include "interfaces/Storage.h"
#include "visual/geometry/GridGeometry.h"

namespace vora::visual {

struct GridLook {
    COLORREF color = 0;
    std::string caption;      // empty: none
    std::string labelFormat;  // checked
    double labelScale = 1.0;
};

class GridPainter {
  public:
    GridPainter(const GridSettings& settings, const GridLook& look, const GridView& view,
                const std::vector<COLORREF>& stripeColors);

    void Background(vora::gdi::DeviceContext& dc, bool printer) const;
    void Labels(vora::gdi::DeviceContext& dc, LONG unitScale, bool printer) const;
    void ClipLabels(vora::gdi::DeviceContext& dc, LONG unitScale, bool printer) const;
    void Lines(vora::gdi::DeviceContext& dc, bool printer) const;

  private:
    struct PlacedText {
        std::string text;
        LONG x;  // the centre
        LONG y;
        SIZE extent{};
    };
    // The labels measured in the selected font, moved inside the paper's edges, or left out
    // where moving one sideways would cover another.
    std::vector<PlacedText> LabelTexts(const vora::gdi::DeviceContext& dc) const;

    const GridSettings& settings_;
    const GridLook& look_;
    const GridView& view_;
    const std::vector<COLORREF>& stripeColors_;
};

}  // namespace vora::visual
