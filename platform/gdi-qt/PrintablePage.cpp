/*
 * Gives a layout's printable area in dots at one resolution, or a zero size when dpi is not
 * positive.
 */
#include "platform/gdi-qt/PrintablePage.h"

#include <QRect>

namespace vora::gdi {

SIZE PrintableSize(const QPageLayout& layout, int dpi) {
    if (dpi <= 0)
        return SIZE{0, 0};
    const QRect r = layout.paintRectPixels(dpi);
    return SIZE{r.width(), r.height()};
}

}  // namespace vora::gdi
