/*
 * Finds tags in page markup one at a time: NextTag goes from an offset to the next "<", reads an
 * optional "/" and a name of ASCII letters and digits, then skips quoted values up to ">"; Named
 * compares names in any case.
 */
#include "visual/pages/HtmlTags.h"

namespace vora::visual {
namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool Named(const HtmlTag& tag, std::string_view name) {
    if (tag.name.size() != name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = tag.name[i];
        // Only the tag's letters are lowered, so name must be lower case to match.
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != name[i])
            return false;
    }
    return true;
}

std::optional<HtmlTag> NextTag(std::string_view html, size_t from) {
    const size_t open = html.find('<', from);
    if (open == std::string_view::npos)
        return std::nullopt;
    HtmlTag tag;
    tag.begin = open;
    size_t i = open + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t name = i;
    while (i < html.size() && IsNameChar(html[i]))
        ++i;
    tag.name = html.substr(name, i - name);
    char quote = 0;
    for (; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
    }
    // A "<" with no ">" outside quotes yields no tag.
    return std::nullopt;
}

}  // namespace vora::visual
