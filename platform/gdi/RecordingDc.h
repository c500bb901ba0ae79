#pragma once
// A device context that draws nothing: it logs every call as one line of text, for tests
// that compare what drawing code did, and tells whether every pen, brush and font that
// was selected has been selected back. Text is measured with a fixed-pitch model: every
// character is half the font height wide (at least one pixel), a line is the font height.
#include <string>
#include <vector>

#include "platform/base/Export.h"
#include "platform/gdi/BasicDc.h"

namespace vora::gdi {

class VORA_EXPORT RecordingDc : public BasicDc {
  public:
    explicit RecordingDc(SIZE deviceSize = {1000, 1000}, LONG dpi = 96, bool printer = false);

    // Every call, in order, for example "MoveTo(0,50)", "LineTo(1,0)",
    // "SelectPen(pen(geometric,solid,2,#0000FF,round))".
    const std::vector<std::string>& Log() const { return log_; }
    // Only the position and drawing calls (MoveTo, lines, shapes, fills, text).
    std::vector<std::string> DrawingCalls() const;
    void ClearLog() {
        log_.clear();
        texts_.clear();
    }

    // Every TextOut with the box its text covers (by the alignment and the font's turn: a
    // text at escapement 900 runs upward from its reference point, its top to the left) and
    // the clip box it was drawn in.
    struct DrawnText {
        std::string text;
        RECT box;
        RECT clip;
    };
    const std::vector<DrawnText>& Texts() const { return texts_; }

    // True when the pen, brush and font selected now are the ones selected at creation.
    bool SelectionsRestored() const;
    // The kinds ("pen", "brush", "font") that are not back; empty when all are.
    std::vector<std::string> Unrestored() const;

    PenPtr SelectPen(PenPtr pen) override;
    BrushPtr SelectBrush(BrushPtr brush) override;
    FontPtr SelectFont(FontPtr font) override;
    COLORREF SetTextColor(COLORREF c) override;
    COLORREF SetBkColor(COLORREF c) override;
    int SetBkMode(int mode) override;
    UINT SetTextAlign(UINT align) override;
    POINT SetBrushOrigin(POINT origin) override;

    POINT MoveTo(LONG x, LONG y) override;
    void LineTo(LONG x, LONG y) override;
    void Polyline(std::span<const POINT> points) override;
    void Ellipse(LONG left, LONG top, LONG right, LONG bottom) override;
    void Rectangle(LONG left, LONG top, LONG right, LONG bottom) override;
    void PatBlt(LONG x, LONG y, LONG width, LONG height, DWORD rop) override;
    void FillRect(const RECT& rc, const BrushPtr& brush) override;
    void FrameRgn(const Region& rgn, const BrushPtr& brush, LONG width, LONG height) override;
    void DrawEdge(const RECT& rc, UINT edge, UINT sides) override;
    void DrawImage(LONG x, LONG y, const Image& image) override;

    void TextOut(LONG x, LONG y, std::string_view text) override;
    SIZE GetTextExtent(std::string_view text) const override;
    TextMetrics GetTextMetrics() const override;

    void SelectClipRegion(const Region* rgn) override;
    void IntersectClipRect(const RECT& rc) override;
    void ExcludeClipRect(const RECT& rc) override;
    ClipState SaveClip() override;
    void RestoreClip(const ClipState& saved) override;

    static std::string Describe(const Pen* pen);
    static std::string Describe(const Brush* brush);
    static std::string Describe(const Font* font);

  protected:
    // Logs the call as it was made: "DrawText("text",left,top,right,bottom,0xFORMAT)".
    void PaintText(std::string_view text, const RECT& rc, UINT format,
                   const TextLayout& layout) override;

  private:
    void Record(std::string call) { log_.push_back(std::move(call)); }
    RECT TextBox(LONG x, LONG y, std::string_view text) const;
    // The selected font's height as a positive pixel count.
    LONG FontHeight() const;
    LONG CharWidth() const;

    std::vector<std::string> log_;
    std::vector<DrawnText> texts_;
    PenPtr initialPen_;
    BrushPtr initialBrush_;
    FontPtr initialFont_;
};

}  // namespace vora::gdi
