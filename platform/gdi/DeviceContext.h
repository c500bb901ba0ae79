#pragma once
// The abstract device context all drawing code talks to. It keeps the sticky state of the
// original platform: the selected pen, brush and font (selecting returns the previous one,
// and callers select it back before they return), the current position, text and
// background colours, background mode, text alignment, brush origin and the clip region.
//
// Lines leave out their end pixel; rectangles and ellipses take the bounding box with the
// right and bottom edges outside; text is UTF-8.
#include <span>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"

namespace vora::gdi {

// The clip as a state saver keeps it: the region, and the floor that selecting no clip
// region returns to.
struct ClipState {
    Region clip;
    Region floor;
};

struct TextMetrics {
    LONG height = 0;
    LONG ascent = 0;
    LONG descent = 0;
    LONG averageCharWidth = 0;
};

class VORA_EXPORT DeviceContext {
  public:
    virtual ~DeviceContext() = default;

    // Selected objects. A null argument selects nothing and returns null.
    virtual PenPtr SelectPen(PenPtr pen) = 0;
    virtual BrushPtr SelectBrush(BrushPtr brush) = 0;
    virtual FontPtr SelectFont(FontPtr font) = 0;
    virtual PenPtr SelectedPen() const = 0;
    virtual BrushPtr SelectedBrush() const = 0;
    virtual FontPtr SelectedFont() const = 0;

    // Sticky attributes; each setter returns the previous value.
    virtual COLORREF SetTextColor(COLORREF c) = 0;
    virtual COLORREF SetBkColor(COLORREF c) = 0;
    virtual int SetBkMode(int mode) = 0;  // TRANSPARENT or OPAQUE
    virtual UINT SetTextAlign(UINT align) = 0;
    virtual POINT SetBrushOrigin(POINT origin) = 0;
    virtual POINT BrushOrigin() const = 0;
    virtual COLORREF TextColor() const = 0;
    virtual COLORREF BkColor() const = 0;
    virtual int BkMode() const = 0;
    virtual UINT TextAlign() const = 0;

    // Lines and shapes with the selected pen (and brush for filled shapes).
    virtual POINT MoveTo(LONG x, LONG y) = 0;  // returns the previous position
    virtual POINT CurrentPosition() const = 0;
    virtual void LineTo(LONG x, LONG y) = 0;
    virtual void Polyline(std::span<const POINT> points) = 0;
    virtual void Ellipse(LONG left, LONG top, LONG right, LONG bottom) = 0;
    virtual void Rectangle(LONG left, LONG top, LONG right, LONG bottom) = 0;
    // Fills with the selected brush (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
    virtual void PatBlt(LONG x, LONG y, LONG width, LONG height, DWORD rop) = 0;
    virtual void FillRect(const RECT& rc, const BrushPtr& brush) = 0;
    virtual void FrameRgn(const Region& rgn, const BrushPtr& brush, LONG width, LONG height) = 0;
    // A 3-D edge in the system colours (EDGE_SUNKEN, BF_RECT and the like); see Edge.h.
    virtual void DrawEdge(const RECT& rc, UINT edge, UINT sides) = 0;
    // An image at its own size with its top-left corner at (x, y), blended by its alpha.
    virtual void DrawImage(LONG x, LONG y, const Image& image) = 0;

    // Text with the selected font, text colour, background mode and alignment; the font's
    // escapement turns the text and its alignment about (x, y).
    virtual void TextOut(LONG x, LONG y, std::string_view text) = 0;
    // Lays out as LayoutText does and returns its result; with DT_CALCRECT measures into rc
    // and draws nothing. Lines are clipped to rc unless format holds DT_NOCLIP.
    virtual LONG DrawText(std::string_view text, RECT* rc, UINT format) = 0;
    virtual SIZE GetTextExtent(std::string_view text) const = 0;
    virtual TextMetrics GetTextMetrics() const = 0;

    // Clipping. Selecting a region clips to it within the floor, and null resets to the
    // floor: the whole device, or inside a state saver the clip its scope began with, so
    // drawing code can never grow the clip its caller gave it. Intersect and exclude only
    // shrink the clip.
    virtual void SelectClipRegion(const Region* rgn) = 0;
    virtual void IntersectClipRect(const RECT& rc) = 0;
    virtual void ExcludeClipRect(const RECT& rc) = 0;
    virtual RECT GetClipBox() const = 0;
    // Returns the clip state and makes the present clip the floor.
    virtual ClipState SaveClip() = 0;
    virtual void RestoreClip(const ClipState& saved) = 0;

    // The device.
    virtual SIZE DeviceSize() const = 0;  // pixels
    virtual LONG DpiX() const = 0;
    virtual LONG DpiY() const = 0;
    virtual bool IsPrinter() const = 0;
};

// Keeps a selection for one scope and selects the previous object back on every exit path.
template <class Ptr, Ptr (DeviceContext::*Select)(Ptr)>
class VORA_EXPORT SelectedObject {
  public:
    SelectedObject(DeviceContext& dc, Ptr obj) : dc_(dc), previous_((dc.*Select)(std::move(obj))) {}
    ~SelectedObject() { (dc_.*Select)(std::move(previous_)); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    DeviceContext& dc_;
    Ptr previous_;
};
using SelectedPen = SelectedObject<PenPtr, &DeviceContext::SelectPen>;
using SelectedBrush = SelectedObject<BrushPtr, &DeviceContext::SelectBrush>;
using SelectedFont = SelectedObject<FontPtr, &DeviceContext::SelectFont>;

// Keeps the text and background colours, the background mode, the text alignment, the
// brush origin and the clip for one scope, and puts back what changed on every exit path.
// Within the scope the clip never grows past what it was at the start (see SaveClip).
class VORA_EXPORT DcStateSaver {
  public:
    explicit DcStateSaver(DeviceContext& dc);
    ~DcStateSaver();
    DcStateSaver(const DcStateSaver&) = delete;
    DcStateSaver& operator=(const DcStateSaver&) = delete;

  private:
    DeviceContext& dc_;
    COLORREF textColor_;
    COLORREF bkColor_;
    int bkMode_;
    UINT textAlign_;
    POINT brushOrigin_;
    ClipState clip_;
};

}  // namespace vora::gdi
