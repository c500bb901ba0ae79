#pragma once
// A printer page recorded for the preview: drawn once through a DC of the printer page's
// size and resolution, then replayed as often as the preview repaints, scaled into any
// rectangle.
#include <QPicture>
#include <QRectF>
#include <functional>

#include "platform/base/Export.h"
#include "platform/gdi/DeviceContext.h"

class QPainter;

namespace vora::gdi {

class VORA_EXPORT RecordedPage {
  public:
    // Records what `draw` does on a printer DC of the given size and resolution.
    static RecordedPage Record(SIZE size, LONG dpiX, LONG dpiY,
                               const std::function<void(DeviceContext&)>& draw);

    SIZE Size() const { return size_; }

    // Plays the page back with its whole area mapped onto target; nothing for an empty page.
    void Replay(QPainter& painter, const QRectF& target) const;

  private:
    RecordedPage(SIZE size, QPicture picture) : size_(size), picture_(std::move(picture)) {}

    SIZE size_;
    QPicture picture_;
};

}  // namespace vora::gdi
