#pragma once
// Reading the markup of the module's own pages tag by tag: the page's text never holds a
// "<" of its own (the HTML writer escapes it), and a ">" inside a quoted attribute value
// does not end a tag, so no text of the recording can pass for a tag.
#include <optional>
#include <string_view>

namespace vora::visual {

struct HtmlTag {
    size_t begin = 0;
    size_t end = 0;  // one past its ">"
    std::string_view name;
    bool closing = false;
};

// The next tag from `from` on.
std::optional<HtmlTag> NextTag(std::string_view html, size_t from);
// Whether the tag is named name (lower case), in any case.
bool Named(const HtmlTag& tag, std::string_view name);

}  // namespace vora::visual
