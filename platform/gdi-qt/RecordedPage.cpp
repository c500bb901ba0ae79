#include "platform/gdi-qt/RecordedPage.h"

#include <QPainter>

#include "platform/gdi-qt/QPainterDc.h"

namespace vora::gdi {

RecordedPage RecordedPage::Record(SIZE size, LONG dpiX, LONG dpiY,
                                  const std::function<void(DeviceContext&)>& draw) {
    QPicture picture;
    // The picture's bounds are the page, not the ink, so replaying maps the page itself.
    picture.setBoundingRect(QRect(0, 0, size.cx, size.cy));
    QPainter painter(&picture);
    {
        QPainterDc dc(painter, size, dpiX, dpiY, true);
        draw(dc);
    }
    painter.end();
    return RecordedPage(size, std::move(picture));
}

void RecordedPage::Replay(QPainter& painter, const QRectF& target) const {
    if (size_.cx <= 0 || size_.cy <= 0 || target.isEmpty())
        return;
    painter.save();
    // Every pixel the page touches, so that a line along its edge keeps its pixel.
    painter.setClipRect(target.toAlignedRect(), Qt::IntersectClip);
    painter.translate(target.topLeft());
    // Qt scales a picture by the target's resolution over the picture's own; the page's
    // scale is already in the target rectangle.
    const QPaintDevice* device = painter.device();
    painter.scale(target.width() * picture_.logicalDpiX() / (size_.cx * device->logicalDpiX()),
                  target.height() * picture_.logicalDpiY() / (size_.cy * device->logicalDpiY()));
    painter.drawPicture(0, 0, picture_);
    painter.restore();
}

}  // namespace vora::gdi
