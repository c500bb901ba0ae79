#pragma once
// The sticky state of a device context, shared by every implementation: the recording DC
// for tests and the painter DC of the display. Subclasses draw.
#include "platform/base/Export.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/TextLayout.h"

namespace vora::gdi {

class VORA_EXPORT BasicDc : public DeviceContext {
  public:
    BasicDc(SIZE deviceSize, LONG dpiX, LONG dpiY, bool printer);

    PenPtr SelectPen(PenPtr pen) override;
    BrushPtr SelectBrush(BrushPtr brush) override;
    FontPtr SelectFont(FontPtr font) override;
    PenPtr SelectedPen() const override { return pen_; }
    BrushPtr SelectedBrush() const override { return brush_; }
    FontPtr SelectedFont() const override { return font_; }

    COLORREF SetTextColor(COLORREF c) override;
    COLORREF SetBkColor(COLORREF c) override;
    int SetBkMode(int mode) override;
    UINT SetTextAlign(UINT align) override;
    POINT SetBrushOrigin(POINT origin) override;
    COLORREF TextColor() const override { return textColor_; }
    COLORREF BkColor() const override { return bkColor_; }
    int BkMode() const override { return bkMode_; }
    UINT TextAlign() const override { return textAlign_; }
    POINT BrushOrigin() const override { return brushOrigin_; }

    POINT MoveTo(LONG x, LONG y) override;
    POINT CurrentPosition() const override { return position_; }
    void LineTo(LONG x, LONG y) override { position_ = {x, y}; }

    // Lays the text out with the DC's own measures and hands the layout to PaintText.
    LONG DrawText(std::string_view text, RECT* rc, UINT format) override;

    void SelectClipRegion(const Region* rgn) override;
    void IntersectClipRect(const RECT& rc) override;
    void ExcludeClipRect(const RECT& rc) override;
    RECT GetClipBox() const override { return clip_.Box(); }
    ClipState SaveClip() override;
    void RestoreClip(const ClipState& saved) override;
    const Region& ClipRegion() const { return clip_; }

    SIZE DeviceSize() const override { return size_; }
    LONG DpiX() const override { return dpiX_; }
    LONG DpiY() const override { return dpiY_; }
    bool IsPrinter() const override { return printer_; }

  protected:
    // Draws a laid-out DrawText call (never called for DT_CALCRECT).
    virtual void PaintText(std::string_view text, const RECT& rc, UINT format,
                           const TextLayout& layout) = 0;
    // Called after every change of the clip region.
    virtual void ClipChanged() {}
    // Called after ExcludeClipRect cut rc out of the clip region, for a subclass that can
    // follow that one step more cheaply than a whole change.
    virtual void ClipExcluded(const RECT&) { ClipChanged(); }

  private:
    SIZE size_;
    LONG dpiX_;
    LONG dpiY_;
    bool printer_;
    PenPtr pen_;
    BrushPtr brush_;
    FontPtr font_;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    UINT textAlign_ = TA_LEFT | TA_TOP;
    POINT brushOrigin_{};
    POINT position_{};
    Region clip_;
    Region clipFloor_;
};

}  // namespace vora::gdi
