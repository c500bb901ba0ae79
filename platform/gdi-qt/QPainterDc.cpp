#include "platform/gdi-qt/QPainterDc.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi-qt/QtFont.h"
#include "platform/gdi/Edge.h"

namespace vora::gdi {

namespace {

SIZE DeviceSizeOf(const QPainter& p) {
    return SIZE{p.device()->width(), p.device()->height()};
}

// Printers and PDF writers are the paged devices.
bool IsPrinterDevice(const QPainter& p) {
    return dynamic_cast<const QPagedPaintDevice*>(p.device()) != nullptr;
}

// PDF writers and printers draw in vector terms; a recorded preview page is replayed on
// the screen and keeps the raster way.
bool IsVectorDevice(const QPainter& p) {
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
}

// A quarter of a dot either side of a dot's middle: a line half a dot long.
constexpr double kQuarterDot = 0.25;

// A recorded page: a picture, replayed into the print preview.
bool IsRecordedPage(const QPainter& p) {
    return p.device()->devType() == QInternal::Picture;
}

// What a pattern looks like where its tile is far smaller than a pixel: the mean of its
// colours.
QColor SeenFromAfar(const QBrush& brush) {
    if (brush.style() != Qt::TexturePattern)
        return brush.color();
    const QImage tile = brush.textureImage().convertToFormat(QImage::Format_RGB32);
    if (tile.isNull())
        return brush.color();
    int64_t red = 0, green = 0, blue = 0;
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb c = tile.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
        }
    }
    const int64_t n = int64_t{tile.width()} * tile.height();
    return QColor(int(red / n), int(green / n), int(blue / n));
}

// A rectangle given by its edges, with coordinates far outside the device pulled in so
// that Qt's int rectangles never overflow; margin keeps pens that straddle the edge.
QRect Bounded(int64_t l, int64_t t, int64_t r, int64_t b, const RECT& box, LONG margin) {
    auto clampX = [&](int64_t v) {
        return std::clamp<int64_t>(v, int64_t{box.left} - margin, int64_t{box.right} + margin);
    };
    auto clampY = [&](int64_t v) {
        return std::clamp<int64_t>(v, int64_t{box.top} - margin, int64_t{box.bottom} + margin);
    };
    const int64_t x1 = clampX(std::min(l, r)), x2 = clampX(std::max(l, r));
    const int64_t y1 = clampY(std::min(t, b)), y2 = clampY(std::max(t, b));
    return QRect(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                 static_cast<int>(y2 - y1));
}

// Cuts the segment a-b to the box; false when nothing of it lies inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                        box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

}  // namespace

QPainterDc::QPainterDc(QPainter& painter)
    : QPainterDc(painter, DeviceSizeOf(painter), painter.device()->logicalDpiX(),
                 painter.device()->logicalDpiY(), IsPrinterDevice(painter)) {}

QPainterDc::QPainterDc(QPainter& painter, SIZE deviceSize, LONG dpiX, LONG dpiY, bool printer,
                       std::shared_ptr<PatternInks> inks)
    : QtTextDc(deviceSize, dpiX, dpiY, printer, painter.device()),
      painter_(painter),
      inks_(inks ? std::move(inks) : std::make_shared<PatternInks>()) {
    painter_.save();
    painter_.resetTransform();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    if (IsVectorDevice(painter_)) {
        // Pattern tiles and icons as they are: a PDF writer would otherwise store them as
        // JPEG, which blurs an 8x8 tile and costs more than it saves.
        painter_.setRenderHint(QPainter::LosslessImageRendering, true);
        batch_.emplace(painter_);
    }
    hairlines_ = IsRecordedPage(painter_);
    ClipChanged();
}

QPainterDc::~QPainterDc() {
    Flush();
    painter_.restore();
}

void QPainterDc::Flush() {
    if (batch_)
        batch_->Flush();
}

void QPainterDc::ClipChanged() {
    Flush();
    clip_ = QRegion();
    for (const RECT& r : ClipRegion().Rects())
        clip_ += QRect(r.left, r.top, RectWidth(r), RectHeight(r));
    // Scaled into the preview, the page's own edge would be rounded to a pixel, which may
    // cut off a line drawn along it; the preview clips to the page where it shows it. (A
    // clip set off would still be the one that later clips intersect.)
    const SIZE size = DeviceSize();
    if (hairlines_ && clip_ == QRegion(0, 0, size.cx, size.cy))
        painter_.setClipRect(-size.cx, -size.cy, 3 * size.cx, 3 * size.cy);
    else
        painter_.setClipRegion(clip_);
}

// Cutting one rectangle out changes the painter's region by that rectangle alone, so many
// labels cut out one after the other cost one step each, not a rebuild each.
void QPainterDc::ClipExcluded(const RECT& rc) {
    Flush();
    if (!IsRectEmpty(rc))
        clip_ -= QRect(rc.left, rc.top, RectWidth(rc), RectHeight(rc));
    painter_.setClipRegion(clip_);
}

QBrush QPainterDc::ToQBrush(const Brush* brush) const {
    if (!brush)
        return Qt::NoBrush;
    switch (brush->desc.style) {
        case BrushStyle::Solid:
            return QBrush(ToQColor(brush->desc.color));
        case BrushStyle::Pattern:
            // A grid draws each dotted line with the same pattern and colours: Qt sees the
            // same texture for every line.
            return inks_->Brush(PatternInks::TileOf(brush->desc.pattern, TextColor(), BkColor()));
        case BrushStyle::Null:
            break;
    }
    return Qt::NoBrush;
}

QBrush QPainterDc::PenBrush() const {
    const PenDesc& d = SelectedPen()->desc;
    if (d.style == PenStyle::Null)
        return Qt::NoBrush;
    if (d.type == PenType::Geometric && d.pattern)
        return inks_->Brush(PatternInks::TileOf(*d.pattern));
    return QBrush(ToQColor(d.color));
}

bool QPainterDc::ThinPen() const {
    const PenDesc& d = SelectedPen()->desc;
    return d.type == PenType::Cosmetic || d.width <= 1;
}

void QPainterDc::FillWith(const QRect& r, const QBrush& brush) {
    if (brush.style() == Qt::NoBrush || r.isEmpty())
        return;
    const POINT o = BrushOrigin();
    if (batch_) {
        if (painter_.compositionMode() == QPainter::CompositionMode_SourceOver) {
            batch_->Fill(r, brush, QPoint(o.x, o.y));
            return;
        }
        Flush();
        painter_.setBrushOrigin(o.x, o.y);
        painter_.fillRect(r, brush);
        return;
    }
    // Under the fill, so that where the page is shown at its own size or larger the fill
    // covers it whole.
    Hairline(r, brush);
    painter_.setBrushOrigin(o.x, o.y);
    // Qt hands a fill of more than 95 spans (rows, or pieces of rows between clip holes) to
    // its thread pool, and the hand-off costs more than the fill: a chart's tall one-pixel
    // grid lines and stripes would each wake the pool. Fill in bands it keeps on this thread;
    // a row one pixel wide is one span whatever the holes, so such a line takes long bands.
    const int rowsPerFill = r.width() == 1 ? 90 : 16;
    // A plain colour skips the brush set-up Qt does for every brush fill, which a curve's
    // many short runs would pay each time.
    const bool plainColour = brush.style() == Qt::SolidPattern &&
                             painter_.compositionMode() == QPainter::CompositionMode_SourceOver;
    for (int top = r.top(); top <= r.bottom(); top += rowsPerFill) {
        const QRect band(r.left(), top, r.width(), std::min(rowsPerFill, r.bottom() - top + 1));
        if (plainColour)
            painter_.fillRect(band, brush.color());
        else
            painter_.fillRect(band, brush);
    }
}

void QPainterDc::Hairline(const QRect& r, const QBrush& brush) {
    if (r.width() > 1 && r.height() > 1)
        return;
    // From the middle of the first pixel to the middle of the last, both drawn: the fill's
    // own pixels at its own size, a pixel at least when scaled down.
    Hairline(QPointF(r.left() + 0.5, r.top() + 0.5), QPointF(r.right() + 0.5, r.bottom() + 0.5),
             brush);
}

void QPainterDc::Hairline(QPointF from, QPointF to, const QBrush& brush) {
    if (!hairlines_ || brush.style() == Qt::NoBrush ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    QPen pen(SeenFromAfar(brush), 0);
    pen.setCosmetic(true);
    painter_.setPen(pen);
    // Qt draws nothing of a line of no length; a line half a dot long, with the pen's
    // square ends, is that dot's pixel.
    if (from == to)
        painter_.drawLine(from - QPointF(kQuarterDot, 0), to + QPointF(kQuarterDot, 0));
    else
        painter_.drawLine(from, to);
    painter_.setPen(Qt::NoPen);
}

// The pixels of a one-pixel line from `from` towards `to`, the end pixel left out, each
// step on the major axis rounding the minor one to the nearest pixel. Only the steps that
// can reach the clip box are walked, so a line across the whole coordinate range costs no
// more than one across the device.
void QPainterDc::ThinLine(POINT from, POINT to, const QBrush& ink) {
    const RECT box = GetClipBox();
    if (ink.style() == Qt::NoBrush || IsRectEmpty(box))
        return;
    const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    const int64_t major0 = xMajor ? from.x : from.y, minor0 = xMajor ? from.y : from.x;
    const int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    const int64_t majorLo = xMajor ? box.left : box.top, majorHi = xMajor ? box.right : box.bottom;
    const int64_t minorLo = xMajor ? box.top : box.left, minorHi = xMajor ? box.bottom : box.right;
    const int64_t sMajor = dMajor < 0 ? -1 : 1;

    // Steps whose major coordinate lies in the box, narrowed by where the minor one does.
    int64_t first = sMajor > 0 ? majorLo - major0 : major0 - (majorHi - 1);
    int64_t last = sMajor > 0 ? majorHi - 1 - major0 : major0 - majorLo;
    if (dMinor != 0) {
        const double a = double(minorLo - 1 - minor0) * n / dMinor;
        const double b = double(minorHi + 1 - minor0) * n / dMinor;
        first = std::max<int64_t>(first, static_cast<int64_t>(std::floor(std::min(a, b))));
        last = std::min<int64_t>(last, static_cast<int64_t>(std::ceil(std::max(a, b))));
    } else if (minor0 < minorLo || minor0 >= minorHi) {
        return;
    }
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, n - 1);

    auto minorAt = [&](int64_t i) {
        // 128 bits where a step count times a span of the whole coordinate range would
        // overflow 64; the lines across a device never come near that.
        if (n < (int64_t{1} << 30) && std::llabs(dMinor) < (int64_t{1} << 30)) {
            const int64_t m = (2 * i * std::llabs(dMinor) + n) / (2 * n);
            return minor0 + (dMinor < 0 ? -m : m);
        }
        const __int128 m = (__int128{2} * i * std::llabs(dMinor) + n) / (__int128{2} * n);
        return minor0 + static_cast<int64_t>(dMinor < 0 ? -m : m);
    };
    auto fillRun = [&](int64_t runStart, int64_t runEnd, int64_t minor) {
        const int64_t a = major0 + sMajor * runStart, b = major0 + sMajor * runEnd;
        const int64_t lo = std::min(a, b), len = std::llabs(b - a) + 1;
        QRect r = xMajor ? QRect(int(lo), int(minor), int(len), 1)
                         : QRect(int(minor), int(lo), 1, int(len));
        FillWith(r, ink);
    };
    if (first > last)
        return;
    int64_t runStart = first, runMinor = minorAt(first);
    for (int64_t i = first + 1; i <= last; ++i) {
        if (const int64_t minor = minorAt(i); minor != runMinor) {
            fillRun(runStart, i - 1, runMinor);
            runStart = i;
            runMinor = minor;
        }
    }
    fillRun(runStart, last, runMinor);
}

void QPainterDc::WideLines(std::span<const POINT> points) {
    const PenDesc& d = SelectedPen()->desc;
    const QBrush ink = PenBrush();
    if (ink.style() == Qt::NoBrush || points.size() < 2)
        return;
    const RECT box = GetClipBox();
    const double margin = d.width + 2.0;
    const QRectF bounds(box.left - margin, box.top - margin, RectWidth(box) + 2 * margin,
                        RectHeight(box) + 2 * margin);
    QPen pen(ink, d.width, Qt::SolidLine, d.roundEnds ? Qt::RoundCap : Qt::FlatCap,
             d.roundEnds ? Qt::RoundJoin : Qt::MiterJoin);
    if (batch_ && ink.style() == Qt::SolidPattern) {
        for (size_t i = 1; i < points.size(); ++i) {
            QPointF a(points[i - 1].x + 0.5, points[i - 1].y + 0.5);
            QPointF b(points[i].x + 0.5, points[i].y + 0.5);
            if (ClipSegment(a, b, bounds))
                batch_->Line(pen, a, b);
        }
        return;
    }
    Flush();
    const POINT o = BrushOrigin();
    painter_.setBrushOrigin(o.x, o.y);
    painter_.setPen(pen);
    // Pixel centres, so a wide line lies symmetrically about the pixels it passes through.
    for (size_t i = 1; i < points.size(); ++i) {
        QPointF a(points[i - 1].x + 0.5, points[i - 1].y + 0.5);
        QPointF b(points[i].x + 0.5, points[i].y + 0.5);
        if (ClipSegment(a, b, bounds))
            painter_.drawLine(a, b);
    }
    painter_.setPen(Qt::NoPen);
}

void QPainterDc::LineTo(LONG x, LONG y) {
    const POINT from = CurrentPosition();
    const POINT line[] = {from, {x, y}};
    if (ThinPen())
        ThinLine(from, {x, y}, PenBrush());
    else
        WideLines(line);
    BasicDc::LineTo(x, y);
}

void QPainterDc::Polyline(std::span<const POINT> points) {
    if (!ThinPen()) {
        WideLines(points);
        return;
    }
    const QBrush ink = PenBrush();
    for (size_t i = 1; i < points.size(); ++i)
        ThinLine(points[i - 1], points[i], ink);
}

void QPainterDc::Ellipse(LONG left, LONG top, LONG right, LONG bottom) {
    const QRect r = Bounded(left, top, right, bottom, GetClipBox(), 1 << 16);
    if (r.width() < 1 || r.height() < 1)
        return;
    const QBrush ink = PenBrush();
    const QBrush fill = ToQBrush(SelectedBrush().get());
    Flush();
    if (StampEllipse(r, ink, fill))
        return;
    const POINT o = BrushOrigin();
    painter_.setBrushOrigin(o.x, o.y);
    painter_.setBrush(fill);
    if (ink.style() == Qt::NoBrush)
        painter_.setPen(Qt::NoPen);
    else
        painter_.setPen(QPen(ink, ThinPen() ? 0 : SelectedPen()->desc.width));
    painter_.drawEllipse(r.adjusted(0, 0, -1, -1));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::NoBrush);
}

bool QPainterDc::StampEllipse(const QRect& r, const QBrush& ink, const QBrush& fill) {
    constexpr int kLargestStamp = 32;
    auto plain = [](const QBrush& b) {
        return b.style() == Qt::NoBrush || b.style() == Qt::SolidPattern;
    };
    if (r.width() > kLargestStamp || r.height() > kLargestStamp || !plain(ink) || !plain(fill) ||
        painter_.paintEngine()->type() != QPaintEngine::Raster ||
        painter_.device()->devicePixelRatio() != 1 || painter_.opacity() != 1 ||
        painter_.worldTransform().type() != QTransform::TxNone ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const bool hasInk = ink.style() != Qt::NoBrush, hasFill = fill.style() != Qt::NoBrush;
    const LONG penWidth = hasInk && !ThinPen() ? SelectedPen()->desc.width : 0;
    const QRgb inkRgb = hasInk ? ink.color().rgb() : 0, fillRgb = hasFill ? fill.color().rgb() : 0;
    // A wide pen strokes half its width outside the rectangle.
    const int pad = penWidth / 2 + 1;
    if (stamp_.image.isNull() || stamp_.size != r.size() || stamp_.hasInk != hasInk ||
        stamp_.hasFill != hasFill || stamp_.ink != inkRgb || stamp_.fill != fillRgb ||
        stamp_.penWidth != penWidth) {
        QImage image(r.width() + 2 * pad, r.height() + 2 * pad,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(fill);
        p.setPen(hasInk ? QPen(ink, penWidth) : QPen(Qt::NoPen));
        p.drawEllipse(QRect(pad, pad, r.width() - 1, r.height() - 1));
        p.end();
        stamp_ = EllipseStamp{r.size(), inkRgb, fillRgb, hasInk, hasFill, penWidth, image};
    }
    // Every stamp pixel is opaque or empty, so drawing it over the device puts down exactly
    // the ellipse's pixels.
    painter_.drawImage(QPoint(r.left() - pad, r.top() - pad), stamp_.image);
    return true;
}

void QPainterDc::Rectangle(LONG left, LONG top, LONG right, LONG bottom) {
    const QRect r = Bounded(left, top, right, bottom, GetClipBox(), 2);
    const QBrush ink = PenBrush();
    const QBrush fill = ToQBrush(SelectedBrush().get());
    if (ink.style() == Qt::NoBrush) {  // without a pen the fill also leaves out an edge
        FillWith(r.adjusted(0, 0, -1, -1), fill);
        return;
    }
    FillWith(r.adjusted(1, 1, -1, -1), fill);
    if (!ThinPen()) {
        const POINT corners[] = {{r.left(), r.top()},
                                 {r.right(), r.top()},
                                 {r.right(), r.bottom()},
                                 {r.left(), r.bottom()},
                                 {r.left(), r.top()}};
        WideLines(corners);
        return;
    }
    FillWith(QRect(r.left(), r.top(), r.width(), 1), ink);
    FillWith(QRect(r.left(), r.bottom(), r.width(), 1), ink);
    FillWith(QRect(r.left(), r.top(), 1, r.height()), ink);
    FillWith(QRect(r.right(), r.top(), 1, r.height()), ink);
}

void QPainterDc::PatBlt(LONG x, LONG y, LONG width, LONG height, DWORD rop) {
    const QRect r = Bounded(x, y, int64_t{x} + width, int64_t{y} + height, GetClipBox(), 0);
    if (rop != PATCOPY)
        Flush();  // what is gathered is drawn as it was asked, not in the raster operation
    switch (rop) {
        case PATCOPY:
            FillWith(r, ToQBrush(SelectedBrush().get()));
            break;
        case PATINVERT:
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            FillWith(r, ToQBrush(SelectedBrush().get()));
            painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case DSTINVERT:
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            FillWith(r, QBrush(Qt::black));
            painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case BLACKNESS:
            FillWith(r, QBrush(Qt::black));
            break;
        case WHITENESS:
            FillWith(r, QBrush(Qt::white));
            break;
        default:
            break;
    }
}

void QPainterDc::FillRect(const RECT& rc, const BrushPtr& brush) {
    FillWith(Bounded(rc.left, rc.top, rc.right, rc.bottom, GetClipBox(), 0), ToQBrush(brush.get()));
}

void QPainterDc::FrameRgn(const Region& rgn, const BrushPtr& brush, LONG width, LONG height) {
    const Region frame = rgn.Frame(width, height);
    for (const RECT& r : frame.Rects())
        FillRect(r, brush);
}

void QPainterDc::DrawEdge(const RECT& rc, UINT edge, UINT sides) {
    for (const EdgeStrip& s : EdgeStrips(rc, edge, sides))
        FillWith(Bounded(s.rect.left, s.rect.top, s.rect.right, s.rect.bottom, GetClipBox(), 0),
                 QBrush(ToQColor(s.colour)));
}

void QPainterDc::DrawImage(LONG x, LONG y, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<size_t>(image.width) * image.height)
        return;
    Flush();
    QImage img(reinterpret_cast<const uchar*>(image.argb.data()), image.width, image.height,
               image.width * 4, QImage::Format_ARGB32);
    painter_.drawImage(QPoint(x, y), img);
}

void QPainterDc::TextRun(LONG x, LONG y, const QString& text, UINT align) {
    Flush();
    const QFontMetrics m(Font(), painter_.device());
    const int w = m.horizontalAdvance(text);
    const int h = m.ascent() + m.descent();
    int left = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        left = -w / 2;
    else if (align & TA_RIGHT)
        left = -w;
    int top = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = -m.ascent();
    else if (align & TA_BOTTOM)
        top = -h;

    painter_.save();
    painter_.translate(x, y);
    if (const LONG esc = SelectedFont()->desc.escapement; esc != 0)
        painter_.rotate(-esc / 10.0);  // counter-clockwise on a y-down device
    if (BkMode() == OPAQUE)
        painter_.fillRect(QRect(left, top, w, h), ToQColor(BkColor()));
    painter_.setFont(Font());
    painter_.setPen(ToQColor(TextColor()));
    painter_.drawText(QPoint(left, top + m.ascent()), text);
    painter_.restore();
}

void QPainterDc::TextOut(LONG x, LONG y, std::string_view text) {
    TextRun(x, y, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), TextAlign());
}

void QPainterDc::PaintText(std::string_view, const RECT& rc, UINT format,
                           const TextLayout& layout) {
    Flush();
    painter_.save();
    if (!(format & DT_NOCLIP))
        painter_.setClipRect(Bounded(rc.left, rc.top, rc.right, rc.bottom, GetClipBox(), 0),
                             Qt::IntersectClip);
    for (const TextLine& line : layout.lines)
        TextRun(line.x, line.y,
                QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size())),
                TA_LEFT | TA_TOP);
    painter_.restore();
}

}  // namespace vora::gdi
