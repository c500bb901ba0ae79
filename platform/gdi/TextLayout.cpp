#include "platform/gdi/TextLayout.h"

#include <algorithm>

namespace vora::gdi {

namespace {

// The paragraphs of text, split at CR LF, CR and LF.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    const size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// Greedy word wrapping: as many words as fit in width, at least one per line.
void Wrap(std::string_view para, LONG width, const TextMeasurer& measure,
          std::vector<std::string_view>& out) {
    size_t lineStart = 0;
    while (true) {
        size_t fitEnd = std::string_view::npos;  // end of the last word that fits
        size_t pos = lineStart;
        while (pos < para.size()) {
            const size_t wordStart = para.find_first_not_of(' ', pos);
            if (wordStart == std::string_view::npos)
                break;
            size_t wordEnd = para.find(' ', wordStart);
            if (wordEnd == std::string_view::npos)
                wordEnd = para.size();
            const bool first = fitEnd == std::string_view::npos;
            if (!first && measure(para.substr(lineStart, wordEnd - lineStart)) > width)
                break;
            fitEnd = wordEnd;
            pos = wordEnd;
        }
        if (fitEnd == std::string_view::npos) {  // nothing but blanks left
            out.push_back(TrimTrailingBlanks(para.substr(lineStart)));
            return;
        }
        out.push_back(para.substr(lineStart, fitEnd - lineStart));
        const size_t next = para.find_first_not_of(' ', fitEnd);
        if (next == std::string_view::npos)
            return;
        lineStart = next;
    }
}

}  // namespace

TextLayout LayoutText(std::string_view text, const RECT& rc, UINT format, LONG lineHeight,
                      const TextMeasurer& measure) {
    std::vector<std::string_view> rows;
    const bool single = (format & DT_SINGLELINE) != 0;
    if (single) {
        rows.push_back(text);
    } else {
        for (std::string_view para : Paragraphs(text)) {
            if (format & DT_WORDBREAK)
                Wrap(para, RectWidth(rc), measure, rows);
            else
                rows.push_back(para);
        }
    }

    TextLayout layout;
    const LONG height = static_cast<LONG>(rows.size()) * lineHeight;
    LONG top = rc.top;
    layout.result = height;
    if (single && (format & DT_BOTTOM)) {
        top = rc.bottom - lineHeight;
        layout.result = rc.bottom - rc.top;
    } else if (single && (format & DT_VCENTER)) {
        top = rc.top + (RectHeight(rc) - lineHeight) / 2;
        layout.result = top - rc.top + lineHeight;
    }

    LONG widest = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LONG w = measure(rows[i]);
        widest = std::max(widest, w);
        LONG x = rc.left;
        if (format & DT_CENTER)
            x = rc.left + (RectWidth(rc) - w) / 2;
        else if (format & DT_RIGHT)
            x = rc.right - w;
        layout.lines.push_back({rows[i], x, top + static_cast<LONG>(i) * lineHeight, w});
    }
    layout.bounds = RECT{rc.left, rc.top, rc.left + widest, rc.top + height};
    return layout;
}

}  // namespace vora::gdi
