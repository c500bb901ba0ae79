/*
 * Cuts a row whose last cell holds a long text into that row and rows that continue it. CellsOf
 * pairs the row's td tags. TextChars counts the characters of the last cell outside tags. Runs
 * splits that text into runs of about kRunChars characters, with the inline elements balanced in
 * each run. CutLongRow rebuilds one row per run from the original markup, and Restyled strips the
 * borders between continuing rows from every cell's start tag.
 */
#include "visual/pages/RowRuns.h"

#include <optional>

#include "visual/pages/HtmlTags.h"

namespace vora::visual {
namespace {

// Both tags are positions within the row, so a cell's content is the span between open.end and
// close.begin.
struct Cell {
    HtmlTag open;
    HtmlTag close;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Elements without an end tag, which Runs must never keep open.
bool IsVoid(const HtmlTag& tag) {
    return Named(tag, "img") || Named(tag, "br");
}

// The cells of the row at its own level; nothing when a cell does not end.
std::vector<Cell> CellsOf(std::string_view row) {
    std::vector<Cell> cells;
    std::optional<HtmlTag> open;
    for (auto tag = NextTag(row, 0); tag; tag = NextTag(row, tag->end)) {
        if (!Named(*tag, "td"))
            continue;
        if (!tag->closing) {
            // A second start tag before an end tag means a nested or unclosed cell. The empty
            // result makes CutLongRow leave the row as it is. An end tag with no open cell is
            // skipped.
            if (open)
                return {};
            open = tag;
        } else if (open) {
            cells.push_back(Cell{*open, *tag});
            open.reset();
        }
    }
    if (open)
        return {};
    return cells;
}

// The length of the character that starts at text[i]: a character reference or one
// character in UTF-8.
size_t CharLength(std::string_view text, size_t i) {
    if (text[i] == '&') {
        const size_t end = text.find(';', i);
        // A reference counts as one character, e.g. "&amp;" is 5 bytes and 1 character. An '&'
        // with no ';' within 32 bytes counts alone.
        if (end != std::string_view::npos && end - i <= 32)
            return end - i + 1;
        return 1;
    }
    size_t n = 1;
    // Continuation bytes have the form 10xxxxxx, so "é" (C3 A9) gives 2.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

size_t TextChars(std::string_view html) {
    size_t chars = 0;
    size_t at = 0;
    // Counts only the text between tags: for "<b>ab</b>&lt;" the result is 3. The loop ends after
    // the text that follows the last tag.
    for (auto tag = NextTag(html, 0);; tag = NextTag(html, tag->end)) {
        const size_t end = tag ? tag->begin : html.size();
        for (size_t i = at; i < end; i += CharLength(html, i))
            ++chars;
        if (!tag)
            return chars;
        at = tag->end;
    }
}

// The cell's start tag with the borders named taken away.
std::string Restyled(std::string_view tag, bool top, bool bottom) {
    std::string style;
    if (top)
        style += "border-top-style: none; ";
    if (bottom)
        style += "border-bottom-style: none; ";
    std::string out(tag);
    if (style.empty())
        return out;
    // The cells are the stylesheet's own: their attributes hold none of the recording's text.
    constexpr std::string_view kStyle = "style=\"";
    // The style is put at the start of an existing style attribute. Otherwise one is added just
    // before the tag's final character, its '>': with top set, <td class="x"> becomes <td
    // class="x" style="border-top-style: none; ">.
    const size_t at = out.find(kStyle);
    if (at != std::string::npos)
        out.insert(at + kStyle.size(), style);
    else
        out.insert(out.size() - 1, " style=\"" + style + "\"");
    return out;
}

// The text of the last cell cut into runs, each with the inline elements open at its start
// opened again and those open at its end closed.
std::vector<std::string> Runs(std::string_view html) {
    std::vector<std::string> runs(1);
    std::vector<HtmlTag> open;
    size_t chars = 0;
    size_t at = 0;
    for (auto tag = NextTag(html, 0);; tag = NextTag(html, tag->end)) {
        const size_t end = tag ? tag->begin : html.size();
        for (size_t i = at; i < end;) {
            const size_t n = CharLength(html, i);
            // A cut is made only once the run holds kRunChars characters, never right after a tag
            // (i > at), and never before a blank.
            if (chars >= kRunChars && i > at && !IsBlank(html[i])) {
                std::string& run = runs.back();
                // Trailing blanks are replaced by one pre-formatted space, so the word gap is not
                // dropped at the end of the cell.
                if (IsBlank(html[i - 1])) {
                    while (!run.empty() && IsBlank(run.back()))
                        run.pop_back();
                    run += "<span style=\"white-space: pre;\"> </span>";
                }
                // Open elements are closed innermost first and reopened outermost first, from
                // their start tags copied verbatim with their attributes.
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    run.append("</").append(it->name).append(">");
                std::string next;
                for (const HtmlTag& element : open)
                    next.append(html.substr(element.begin, element.end - element.begin));
                runs.push_back(std::move(next));
                chars = 0;
            }
            runs.back().append(html.substr(i, n));
            ++chars;
            i += n;
        }
        if (!tag)
            return runs;
        runs.back().append(html.substr(tag->begin, tag->end - tag->begin));
        // A tag written as <x/> is treated like a void element and stays off the stack.
        const bool selfClosed = tag->end >= 2 && html[tag->end - 2] == '/';
        if (tag->closing) {
            // An end tag closes the innermost open element of its name and every element opened
            // after it. With [b, i] open, "</b>" empties the stack; an end tag matching nothing is
            // ignored.
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (it->name == tag->name) {
                    open.erase(std::next(it).base(), open.end());
                    break;
                }
            }
        } else if (!IsVoid(*tag) && !selfClosed) {
            open.push_back(*tag);
        }
        at = tag->end;
    }
}

}  // namespace

std::vector<std::string> CutLongRow(std::string_view row) {
    const std::vector<Cell> cells = CellsOf(row);
    // Fewer than two cells (including a malformed row) or a short last text yields nothing,
    // meaning no cut.
    if (cells.size() < 2)
        return {};
    const Cell& last = cells.back();
    const std::string_view text = row.substr(last.open.end, last.close.begin - last.open.end);
    if (TextChars(text) <= kRunChars)
        return {};
    const std::vector<std::string> runs = Runs(text);
    std::vector<std::string> rows;
    rows.reserve(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        // With three runs: row 0 loses only its bottom border, row 1 both borders, and row 2 only
        // its top border.
        const bool top = r > 0;
        const bool bottom = r + 1 < runs.size();
        // Each row repeats what comes before the first cell, namely the row's start tag.
        std::string out(row.substr(0, cells.front().open.begin));
        for (size_t c = 0; c + 1 < cells.size(); ++c) {
            const Cell& cell = cells[c];
            out +=
                Restyled(row.substr(cell.open.begin, cell.open.end - cell.open.begin), top, bottom);
            // The cells before the text hold their content in the row's first run only.
            if (r == 0)
                out.append(row.substr(cell.open.end, cell.close.begin - cell.open.end));
            out += "</td>";
        }
        out += Restyled(row.substr(last.open.begin, last.open.end - last.open.begin), top, bottom);
        out += runs[r];
        // Each row repeats everything from the last cell's end tag on, including </tr> and what
        // follows it.
        out.append(row.substr(last.close.begin));
        rows.push_back(std::move(out));
    }
    return rows;
}

}  // namespace vora::visual
