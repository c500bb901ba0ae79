#include "platform/gdi-qt/VectorBatch.h"

namespace vora::gdi {

void VectorBatch::Fill(const QRect& r, const QBrush& brush, QPoint origin) {
    if (r.isEmpty() || brush.style() == Qt::NoBrush)
        return;
    const bool plain = brush.style() == Qt::SolidPattern;
    if (kind_ != Kind::Fill || !(brush_ == brush) || (!plain && origin_ != origin)) {
        Flush();
        brush_ = brush;
        origin_ = origin;
    }
    kind_ = Kind::Fill;
    rects_.push_back(QRectF(r));
}

void VectorBatch::Line(const QPen& pen, QPointF a, QPointF b) {
    if (kind_ != Kind::Stroke || !(pen_ == pen)) {
        Flush();
        pen_ = pen;
    }
    kind_ = Kind::Stroke;
    // Round caps and joins paint the same pixels joined or apart; other ends would gain a
    // join where the lines were drawn apart.
    if (path_.elementCount() == 0 || path_.currentPosition() != a || pen.capStyle() != Qt::RoundCap)
        path_.moveTo(a);
    path_.lineTo(b);
}

void VectorBatch::Flush() {
    switch (kind_) {
        case Kind::Fill:
            if (!rects_.empty()) {
                painter_.save();
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(brush_);
                painter_.setBrushOrigin(origin_);
                // One fill for each rectangle: a PDF viewer widens a lone thin rectangle to a
                // whole screen pixel, as it showed the same line before, but leaves a part
                // of a larger fill as thin as it is. The brush is set once for all of them,
                // so a patterned run is one pattern in the file.
                for (const QRectF& r : rects_)
                    painter_.drawRects(&r, 1);
                painter_.restore();
            }
            break;
        case Kind::Stroke:
            if (!path_.isEmpty()) {
                painter_.save();
                painter_.setPen(pen_);
                painter_.setBrush(Qt::NoBrush);
                painter_.drawPath(path_);
                painter_.restore();
            }
            break;
        case Kind::None:
            break;
    }
    kind_ = Kind::None;
    rects_.clear();
    path_.clear();
}

}  // namespace vora::gdi
