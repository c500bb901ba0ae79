#pragma once
// The device context over a QPainter: a widget in its paint event, an image, a printer or
// PDF page, or a recorded preview page, whichever device the painter was begun on. Drawing follows
// the original's rules rather than Qt's: thin lines leave out their end pixel, rectangles and
// ellipses leave out their right and bottom edges, pattern brushes take the text and
// background colours current at each call, text is placed by the text alignment about its
// reference point and turned by the font's escapement.
//
// On a vector device (a PDF writer or a printer) the same picture is drawn in the device's
// own terms: fills whole rather than in bands, runs of lines of one pen as one path, and
// patterned one-pixel lines as dashes (see VectorBatch).
//
// On a recorded page (a picture replayed scaled far down into the print preview) every
// one-dot line also gets a hairline, so it stays at least one screen pixel wide the way a
// PDF rasteriser shows the printed page, instead of falling below a pixel and vanishing.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <optional>

#include "platform/base/Export.h"
#include "platform/gdi-qt/PatternInks.h"
#include "platform/gdi-qt/QtTextDc.h"
#include "platform/gdi-qt/VectorBatch.h"

namespace vora::gdi {

class VORA_EXPORT QPainterDc : public QtTextDc {
  public:
    // The painter must be active; its state is put back when the DC ends.
    explicit QPainterDc(QPainter& painter);
    // For devices whose painter does not know the page: a printer page after an
    // orientation change, or a picture recorded for a printer page. A print job hands its
    // pages one set of pattern inks; null gives the DC its own.
    QPainterDc(QPainter& painter, SIZE deviceSize, LONG dpiX, LONG dpiY, bool printer,
               std::shared_ptr<PatternInks> inks = nullptr);
    ~QPainterDc() override;
    QPainterDc(const QPainterDc&) = delete;
    QPainterDc& operator=(const QPainterDc&) = delete;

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

  protected:
    void PaintText(std::string_view text, const RECT& rc, UINT format,
                   const TextLayout& layout) override;
    void ClipChanged() override;
    void ClipExcluded(const RECT& rc) override;

  private:
    // Draws what a vector device has gathered; before every call that is not gathered.
    void Flush();
    // The brush as Qt paints it now: pattern brushes in the current text and background
    // colours; Qt::NoBrush for a null brush.
    QBrush ToQBrush(const Brush* brush) const;
    // What the selected pen paints with; Qt::NoBrush for a null pen.
    QBrush PenBrush() const;
    bool ThinPen() const;
    void ThinLine(POINT from, POINT to, const QBrush& ink);
    void WideLines(std::span<const POINT> points);
    void FillWith(const QRect& r, const QBrush& brush);
    // On a recorded page: a one-pixel-wide line along a fill one dot thin, or along a line.
    void Hairline(const QRect& r, const QBrush& brush);
    void Hairline(QPointF from, QPointF to, const QBrush& brush);
    void TextRun(LONG x, LONG y, const QString& text, UINT align);
    // Draws a small ellipse as a copy of one drawn once into a transparent image, which is
    // where a chart's value symbols spend their time; false where a copy could differ from
    // the ellipse itself (pattern inks, vector devices, other composition modes).
    bool StampEllipse(const QRect& r, const QBrush& ink, const QBrush& fill);

    // The last small ellipse drawn, by what decides its pixels.
    struct EllipseStamp {
        QSize size;
        QRgb ink = 0;
        QRgb fill = 0;
        bool hasInk = false;
        bool hasFill = false;
        LONG penWidth = 0;
        QImage image;
    };

    QPainter& painter_;
    QRegion clip_;  // the clip region as the painter has it
    EllipseStamp stamp_;
    std::shared_ptr<PatternInks> inks_;
    // Set on a vector device only.
    std::optional<VectorBatch> batch_;
    // Set on a recorded page only.
    bool hairlines_ = false;
};

}  // namespace vora::gdi
