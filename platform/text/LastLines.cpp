/*
 * Cuts off the final lines of a text by walking back over line feeds from its last non-blank
 * character.
 */
#include "platform/text/LastLines.h"

namespace vora::text {

std::string LastLines(std::string_view text, size_t count) {
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos || count == 0) {
        return {};
    }
    size_t start = last + 1;
    for (size_t lines = 0; start > 0;) {
        const size_t feed = text.rfind('\n', start - 1);
        if (feed == std::string_view::npos) {
            start = 0;
        } else if (++lines == count) {
            start = feed + 1;
            break;
        } else {
            start = feed;
        }
    }
    return std::string(text.substr(start, last + 1 - start));
}

}  // namespace vora::text
