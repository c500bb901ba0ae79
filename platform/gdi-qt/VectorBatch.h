#pragma once
// Drawing on a vector device (a PDF writer or a printer) in as few operations as the
// picture allows: a PDF writer sets up the pen or brush, and writes a new pattern for a
// patterned brush, every time the painter's pen or brush is set. Fills of one brush are
// gathered and drawn under one brush set-up, lines of one pen into one stroked path.
// Whatever is gathered is drawn, in the order given, before anything else reaches the
// painter: the owner flushes before every other call and every change of the clip.
#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <vector>

namespace vora::gdi {

class VectorBatch {
  public:
    explicit VectorBatch(QPainter& painter) : painter_(painter) {}
    ~VectorBatch() { Flush(); }
    VectorBatch(const VectorBatch&) = delete;
    VectorBatch& operator=(const VectorBatch&) = delete;

    // Fills r with the brush, its tile aligned to origin.
    void Fill(const QRect& r, const QBrush& brush, QPoint origin);
    // A line from a to b in the pen; a line of a pen with round ends that starts where the
    // last one ended continues its path.
    void Line(const QPen& pen, QPointF a, QPointF b);
    // Draws what is gathered.
    void Flush();

  private:
    enum class Kind { None, Fill, Stroke };

    QPainter& painter_;
    Kind kind_ = Kind::None;
    QBrush brush_;
    QPoint origin_;
    std::vector<QRectF> rects_;
    QPen pen_;
    QPainterPath path_;
};

}  // namespace vora::gdi
