#pragma once
// A font description as a QFont: the face through the installed-face table, the size as a
// pixel size (never points, so a printer or an image draws it as the screen does), no
// kerning (widths add up character by character, as the layouts measure them).
#include <QColor>
#include <QFont>

#include <string_view>

#include "platform/base/Export.h"
#include "platform/gdi/DeviceContext.h"

class QPaintDevice;

namespace vora::gdi {

VORA_EXPORT QFont RealiseFont(const FontDesc& desc);

// Text measures as the device draws them; every DC over a Qt device measures here, so a
// layout measured without drawing breaks its lines where the drawing does.
SIZE MeasureText(const QFont& font, QPaintDevice* device, std::string_view text);
TextMetrics MeasureFont(const QFont& font, QPaintDevice* device);

inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace vora::gdi
