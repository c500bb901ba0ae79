#pragma once
// The one table from the font faces the system asks for by name to the installed faces
// drawn in their place: metric-compatible faces where one exists (Liberation for Arial,
// Helvetica, Times New Roman and Courier New), DejaVu for the rest, so that texts measure
// on every machine as the layouts expect.
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::gdi {

// The installed face for a requested one (case-insensitive); a face the table does not
// know is handed on as it is.
VORA_EXPORT std::string InstalledFace(std::string_view face);

}  // namespace vora::gdi
