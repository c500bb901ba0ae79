#pragma once
// A font description as a QFont: the face through the installed-face table, the size as a
// pixel size (never points, so a printer or an image draws it as the screen does), no
// kerning (widths add up character by character, as the layouts measure them).
#include <QColor>
#include <QFont>

#include "platform/com/Export.h"
#include "platform/gdi/GdiObjects.h"

namespace vora::gdi {

VORA_EXPORT QFont RealiseFont(const FontDesc& desc);

inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace vora::gdi
