#include "visual/print/CellText.h"

#include <algorithm>

namespace vora::visual {

namespace {

// The length of the UTF-8 sequence that starts with byte c.
size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

// The longest head of `word` (at least one character) that fits `width`.
size_t FittingHead(std::string_view word, LONG width, LONG height, const TextWidthAt& measure) {
    size_t fit = std::min(word.size(), SequenceLength(static_cast<unsigned char>(word[0])));
    for (size_t end = fit; end < word.size();) {
        end = std::min(word.size(), end + SequenceLength(static_cast<unsigned char>(word[end])));
        if (measure(word.substr(0, end), height) > width)
            break;
        fit = end;
    }
    return fit;
}

std::vector<std::string> Wrap(std::string_view text, LONG width, LONG height,
                              const TextWidthAt& measure) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t wordStart = text.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos)
            break;
        const size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(joined, height) <= width) {
            line = joined;
            at = wordEnd;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            continue;  // the word again, on a line of its own
        }
        // A word too long for a line of its own breaks where the line is full.
        const size_t head = FittingHead(word, width, height, measure);
        lines.emplace_back(word.substr(0, head));
        at = wordStart + head;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace

CellText FitCellText(std::string_view text, LONG width, LONG largest, LONG smallest,
                     const TextWidthAt& measure) {
    smallest = std::min(smallest, largest);
    for (LONG h = largest; h >= smallest; --h) {
        if (measure(text, h) <= width)
            return CellText{h, {std::string(text)}};
    }
    CellText fitted{smallest, Wrap(text, width, smallest, measure)};
    if (fitted.lines.empty())
        fitted.lines.emplace_back();
    return fitted;
}

}  // namespace vora::visual
