/*
 * Keeps the sticky state common to DC implementations: selected pen, brush and font, colours,
 * modes, alignment, brush origin, current position, and a clip region together with a floor region
 * that limits it. Drawing is left to subclasses. DrawText lays the text out here and passes the
 * result to PaintText; every clip change calls ClipChanged, and an exclusion calls ClipExcluded. A
 * new DC starts with a black pen, a white brush, the stock font, and a clip and floor that both
 * cover the whole device.
 */
#include "platform/gdi/BasicDc.h"

#include <utility>

namespace vora::gdi {

BasicDc::BasicDc(SIZE deviceSize, LONG dpiX, LONG dpiY, bool printer)
    : size_(deviceSize),
      dpiX_(dpiX),
      dpiY_(dpiY),
      printer_(printer),
      pen_(StockPen(StockPenId::Black)),
      brush_(StockBrush(StockBrushId::White)),
      font_(StockFont()),
      clip_(RECT{0, 0, deviceSize.cx, deviceSize.cy}),
      clipFloor_(clip_) {}

// A null pen leaves the selection alone and returns null; otherwise std::exchange returns the
// previously selected pen for the caller to select back.
PenPtr BasicDc::SelectPen(PenPtr pen) {
    if (!pen)
        return nullptr;
    return std::exchange(pen_, std::move(pen));
}

BrushPtr BasicDc::SelectBrush(BrushPtr brush) {
    if (!brush)
        return nullptr;
    return std::exchange(brush_, std::move(brush));
}

FontPtr BasicDc::SelectFont(FontPtr font) {
    if (!font)
        return nullptr;
    return std::exchange(font_, std::move(font));
}

COLORREF BasicDc::SetTextColor(COLORREF c) {
    return std::exchange(textColor_, c);
}
COLORREF BasicDc::SetBkColor(COLORREF c) {
    return std::exchange(bkColor_, c);
}
int BasicDc::SetBkMode(int mode) {
    return std::exchange(bkMode_, mode);
}
UINT BasicDc::SetTextAlign(UINT align) {
    return std::exchange(textAlign_, align);
}
POINT BasicDc::SetBrushOrigin(POINT origin) {
    return std::exchange(brushOrigin_, origin);
}

POINT BasicDc::MoveTo(LONG x, LONG y) {
    return std::exchange(position_, POINT{x, y});
}

// With no rectangle there is nothing to lay out, so the result is 0. The layout uses the selected
// font's cell height and the subclass's GetTextExtent. DT_CALCRECT writes the layout bounds back
// into rc; otherwise PaintText receives the caller's rectangle unchanged.
LONG BasicDc::DrawText(std::string_view text, RECT* rc, UINT format) {
    if (!rc)
        return 0;
    const TextLayout layout =
        LayoutText(text, *rc, format, GetTextMetrics().height,
                   [this](std::string_view s) { return GetTextExtent(s).cx; });
    if (format & DT_CALCRECT)
        *rc = layout.bounds;
    else
        PaintText(text, *rc, format, layout);
    return layout.result;
}

void BasicDc::SelectClipRegion(const Region* rgn) {
    // The new clip starts from the floor, so a selected region can only narrow it and a null
    // region resets it to the floor.
    Region clip = clipFloor_;
    if (rgn)
        clip.Intersect(*rgn);
    clip_ = std::move(clip);
    ClipChanged();
}

void BasicDc::IntersectClipRect(const RECT& rc) {
    clip_.Intersect(rc);
    ClipChanged();
}

void BasicDc::ExcludeClipRect(const RECT& rc) {
    clip_.Subtract(rc);
    // The default ClipExcluded simply calls ClipChanged.
    ClipExcluded(rc);
}

ClipState BasicDc::SaveClip() {
    ClipState saved{clip_, clipFloor_};
    // The current clip becomes the new floor, so a later SelectClipRegion inside the saver's scope
    // cannot widen the clip past its starting point.
    clipFloor_ = clip_;
    return saved;
}

void BasicDc::RestoreClip(const ClipState& saved) {
    // Most savers leave the clip as they found it; a subclass need not rebuild it then.
    const bool changed = clip_ != saved.clip;
    clip_ = saved.clip;
    clipFloor_ = saved.floor;
    if (changed)
        ClipChanged();
}

}  // namespace vora::gdi
