#include "platform/gdi/TextLayout.h"

#include <algorithm>

namespace vora::gdi {

namespace {

constexpr size_t npos = std::string_view::npos;
// Beyond this a word that opens a line is probed piece by piece instead of measured whole.
constexpr size_t kOneMeasureBytes = 256;

std::string_view TrimTrailingBlanks(std::string_view s) {
    const size_t end = s.find_last_not_of(' ');
    return end == npos ? std::string_view{} : s.substr(0, end + 1);
}

// The position after the code point at i (a lone continuation byte counts as one).
size_t NextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Where the line from lineStart ends when the word [wordStart, wordEnd) that opens it must
// break: after the last code point whose line still fits in width, and never before the
// word's first code point. The word is probed by doubling prefixes, then halving, so a
// word of any length costs measures of about one line.
size_t BreakInWord(std::string_view para, size_t lineStart, size_t wordStart, size_t wordEnd,
                   LONG width, const TextMeasurer& measure) {
    const auto fits = [&](size_t end) {
        return measure(para.substr(lineStart, end - lineStart)) <= width;
    };
    size_t good = NextCodePoint(para, wordStart);
    // An ordinary word costs one measure.
    if (good >= wordEnd || (wordEnd - lineStart <= kOneMeasureBytes && fits(wordEnd)))
        return wordEnd;
    // Code point ends past `good`, up to the first that no longer fits.
    std::vector<size_t> ends;
    for (size_t step = 1;; step *= 2) {
        ends.clear();
        size_t at = good;
        for (size_t k = 0; k < step && at < wordEnd; ++k)
            ends.push_back(at = NextCodePoint(para, at));
        if (ends.empty())
            return wordEnd;
        if (!fits(ends.back()))
            break;
        good = ends.back();
        if (good >= wordEnd)
            return wordEnd;
    }
    // The last of `ends` does not fit: find the first one that does not.
    size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (fits(ends[mid]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? good : ends[lo - 1];
}

// Greedy word wrapping: as many words as fit in width, at least one per line; with
// breakWords, a word wider than the line breaks between characters instead.
void Wrap(std::string_view para, LONG width, bool breakWords, const TextMeasurer& measure,
          size_t maxLines, std::vector<std::string_view>& out) {
    size_t lineStart = 0;
    while (out.size() < maxLines) {
        size_t fitEnd = npos;  // end of the last word that fits
        size_t pos = lineStart;
        while (pos < para.size()) {
            const size_t wordStart = para.find_first_not_of(' ', pos);
            if (wordStart == npos)
                break;
            size_t wordEnd = para.find(' ', wordStart);
            if (wordEnd == npos)
                wordEnd = para.size();
            if (fitEnd == npos) {
                fitEnd = breakWords
                             ? BreakInWord(para, lineStart, wordStart, wordEnd, width, measure)
                             : wordEnd;
                if (fitEnd < wordEnd)
                    break;
            } else if (measure(para.substr(lineStart, wordEnd - lineStart)) > width) {
                break;
            } else {
                fitEnd = wordEnd;
            }
            pos = wordEnd;
        }
        if (fitEnd == npos) {  // nothing but blanks left
            out.push_back(TrimTrailingBlanks(para.substr(lineStart)));
            return;
        }
        out.push_back(para.substr(lineStart, fitEnd - lineStart));
        const size_t next = para.find_first_not_of(' ', fitEnd);
        if (next == npos)
            return;
        lineStart = next;
    }
}

}  // namespace

std::vector<std::string_view> WrapText(std::string_view text, LONG width, UINT format,
                                       const TextMeasurer& measure, size_t maxLines) {
    std::vector<std::string_view> lines;
    if (maxLines == 0)
        return lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(text);
        return lines;
    }
    // Paragraphs end at CR LF, CR and LF.
    size_t start = 0;
    while (lines.size() < maxLines) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view para = text.substr(start, end == npos ? npos : end - start);
        if (format & DT_WORDBREAK)
            Wrap(para, width, (format & DT_EDITCONTROL) != 0, measure, maxLines, lines);
        else
            lines.push_back(para);
        if (end == npos)
            break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

TextLayout LayoutText(std::string_view text, const RECT& rc, UINT format, LONG lineHeight,
                      const TextMeasurer& measure) {
    const std::vector<std::string_view> rows = WrapText(text, RectWidth(rc), format, measure);
    const bool single = (format & DT_SINGLELINE) != 0;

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
