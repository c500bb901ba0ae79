#pragma once
// The module's own resources: its stylesheets by resource number and the page images,
// compiled into the module. Nothing outside them is ever served to a page.
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

class QImage;
class QUrl;

namespace vora::visual {

// The prefix of every image address the stylesheets make: base + "/GIF/215", base + "/2/229".
inline constexpr char kPageResourceBase[] = "vora-res:";

// The text of stylesheet resource `id` (resource::k...Sheet); nothing for any other number.
std::optional<std::string> StylesheetText(LONG id);

// The image at a page address under kPageResourceBase; a null image for any other address.
QImage PageImage(const QUrl& url);

}  // namespace vora::visual
