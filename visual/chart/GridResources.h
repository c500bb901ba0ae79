#pragma once
// The drawing resources of the grid: the three patterns of its minor
// lines (dots along a horizontal line, dots along a vertical line, and the grey and white
// checkerboard of the printed minor lines).
#include "platform/gdi/GdiObjects.h"

namespace vora::visual {

// Monochrome 8x8: columns 0 and 4 set (the dotted horizontal lines).
vora::gdi::BrushPtr GridHorizontalDotsBrush();
// Monochrome 8x8: rows 0 and 4 set (the dotted vertical lines).
vora::gdi::BrushPtr GridVerticalDotsBrush();
// A geometric pen of width 0 painted with a checkerboard of light grey (192, 192, 192)
// and white.
vora::gdi::PenPtr GridPrinterMinorPen();

}  // namespace vora::visual
