#pragma once
// The layout of DrawText, apart from any device: where each line of a text goes in a
// rectangle, with line breaks, word wrapping and alignment, measured by the caller's text
// measurer. Every device context lays out through this one function, so text wraps alike
// on the screen, on paper and in the recording DC.
#include <cstddef>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/base/Export.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

// The advance width of a piece of text in pixels.
using TextMeasurer = std::function<LONG(std::string_view)>;

struct TextLine {
    std::string_view text;  // points into the laid-out text
    LONG x = 0;             // top-left corner of the line
    LONG y = 0;
    LONG width = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextLayout {
    std::vector<TextLine> lines;
    // What DT_CALCRECT gives: the rectangle's left and top, widened or narrowed to the
    // widest line and extended down to the last one.
    RECT bounds{};
    // DrawText's result: the height of the text, or with DT_VCENTER or DT_BOTTOM on a
    // single line the distance from the rectangle's top to the bottom of the text.
    LONG result = 0;
};

// Lines break at CR LF, CR and LF unless format holds DT_SINGLELINE. With DT_WORDBREAK a
// line also breaks before a word that would pass the rectangle's right edge; the blanks at
// the break are dropped, and a word wider than the rectangle stays whole on its own line,
// or with DT_EDITCONTROL breaks between characters. DT_CENTER and DT_RIGHT place each line;
// DT_VCENTER and DT_BOTTOM apply to single lines.
VORA_EXPORT TextLayout LayoutText(std::string_view text, const RECT& rc, UINT format,
                                  LONG lineHeight, const TextMeasurer& measure);

// The first maxLines lines that LayoutText makes of text in a rectangle `width` wide, each a
// view into text. Wrapping the text that starts at one of them again gives the same lines
// from there on, so a caller can lay a long text out a part at a time.
VORA_EXPORT std::vector<std::string_view> WrapText(
    std::string_view text, LONG width, UINT format, const TextMeasurer& measure,
    size_t maxLines = std::numeric_limits<size_t>::max());

}  // namespace vora::gdi
