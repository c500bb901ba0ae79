#pragma once
// The printable area of a printer page in device dots. Printers and PDF writers put the
// painter's origin at the top-left corner of this area.
#include <QPageLayout>

#include "platform/base/Export.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

VORA_EXPORT SIZE PrintableSize(const QPageLayout& layout, int dpi);

}  // namespace vora::gdi
