/*
 * Maps event types to icon resource numbers and loads those icons from the compiled-in resources
 * as 16 by 16 ARGB images.
 */
#include "visual/EventIcons.h"

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "interfaces/VorVisual.h"

namespace vora::visual {

LONG EventIconOf(LONG eventType) {
    switch (eventType) {
        case etST:
            return kIconST;
        case etUser:
            return kIconUser;
        case etPoorSignal:
            return kIconPoorSignal;
        case etConnect:
            return kIconConnect;
        case etDisconnect:
            return kIconDisconnect;
        case etBreech:
        // Unknown events share the breech icon.
        case etUnknown:
            return kIconBreech;
        case etBaselineMissing:
            return kIconBaselineMissing;
        default:
            // Types not listed get 0.
            return 0;
    }
}

vora::gdi::ImagePtr LoadEventIcon(LONG resource) {
    constexpr int kSize = 16;
    const QImage file(QStringLiteral(":/vora/visual/ICON/%1.png").arg(resource));
    // A number with no icon file gives a null image and so no icon.
    if (file.isNull())
        return nullptr;
    // Scaling to exactly 16 by 16 and converting to ARGB32 makes each pixel one uint32_t.
    const QImage icon = file.scaled(kSize, kSize).convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> argb;
    argb.reserve(kSize * kSize);
    // Copying through each scan line takes exactly kSize pixels per row, whatever the image's
    // bytes per line.
    for (int y = 0; y < kSize; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(icon.constScanLine(y));
        argb.insert(argb.end(), line, line + kSize);
    }
    // The name is "icon" followed by the number, for example "icon5".
    return vora::gdi::CreateImage(kSize, kSize, std::move(argb), "icon" + std::to_string(resource));
}

}  // namespace vora::visual
