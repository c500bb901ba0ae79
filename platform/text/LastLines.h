#pragma once
// The end of what a command wrote, for a box that can show only a few lines of it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/Export.h"

namespace vora::text {

// The last `count` lines of `text`, without the blank ones after them; empty when `text` is
// blank or `count` is 0.
VORA_EXPORT std::string LastLines(std::string_view text, size_t count);

}  // namespace vora::text
