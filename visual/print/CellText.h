#pragma once
// A text that must show whole in a cell of a printed header table: at its own size when it
// fits on one line, else at the largest smaller size that fits, and at the smallest size
// broken into lines (between words, inside a word only where the word alone is too long).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

// The advance of a text in a font of the given height (device units).
using TextWidthAt = std::function<LONG(std::string_view text, LONG fontHeight)>;

struct CellText {
    LONG fontHeight = 0;
    std::vector<std::string> lines;  // one line when the text fits
};

// Fits `text` into `width` with a font height from `largest` down to `smallest` (device
// units); the lines keep the text's order and all its characters but the blanks at a break.
CellText FitCellText(std::string_view text, LONG width, LONG largest, LONG smallest,
                     const TextWidthAt& measure);

}  // namespace vora::visual
