/*
 * Maps event types to icon resource numbers and loads the icon with that number from the
 * compiled-in Qt resources. The image is scaled to 16 x 16, converted to ARGB32 and copied into a
 * packed pixel buffer. That buffer is then handed to the platform image factory under the name
 * "icon<number>".
 */
#include "visual/chart/EventIcons.h"

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "interfaces/VorVisual.h"
#include "visual/render/resources/ResourceIds.h"

namespace vora::visual {

LONG EventIconOf(LONG eventType) {
    switch (eventType) {
        case etST:
            return resource::kStIcon;
        case etUser:
            return resource::kUserIcon;
        case etPoorSignal:
            return resource::kPoorSignalIcon;
        case etConnect:
            return resource::kConnectIcon;
        case etDisconnect:
            return resource::kDisconnectIcon;
        case etBreech:
        // Unknown events share the breech icon.
        case etUnknown:
            return resource::kBreechIcon;
        case etBaselineMissing:
            return resource::kBaselineMissingIcon;
        // Any other type has no icon, and 0 stands for none.
        default:
            return 0;
    }
}

vora::gdi::ImagePtr LoadEventIcon(LONG resource) {
    constexpr int kSize = 16;
    const QImage file(QStringLiteral(":/vora/visual/ICON/%1.png").arg(resource));
    if (file.isNull())
        return nullptr;
    // scaled() ignores the aspect ratio by default, so a non-square file is stretched to fill 16 x
    // 16.
    const QImage icon = file.scaled(kSize, kSize).convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> argb;
    argb.reserve(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        // Each scan line is copied on its own, exactly 16 pixels wide, so the buffer stays tightly
        // packed whatever the image's line stride.
        const auto* line = reinterpret_cast<const uint32_t*>(icon.constScanLine(y));
        argb.insert(argb.end(), line, line + kSize);
    }
    return vora::gdi::CreateImage(kSize, kSize, std::move(argb), "icon" + std::to_string(resource));
}

}  // namespace vora::visual
