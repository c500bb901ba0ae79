/*
 * Reads the HTML's first table tag by tag, noting where each of its direct rows begins and ends
 * and the text of each row's first cell. It then regroups the rows after skipRows into standalone
 * pages. Each piece repeats everything up to the table's start tag. Every piece but the last
 * closes with fixed end tags, and the last carries the table's real end and whatever follows it.
 * CutLongRow first splits long rows into runs, and each run counts as one unit.
 */
#include "visual/pages/PageSlices.h"

#include <deque>
#include <set>

#include "visual/pages/HtmlTags.h"
#include "visual/pages/RowRuns.h"

namespace vora::visual {
namespace {

struct Row {
    size_t begin;
    size_t end;
    std::string_view time;
};

// The rows of the first table, from just after its start tag; *tableEnd is where its end
// tag begins. False when the table does not end.
bool ReadRows(std::string_view html, size_t from, std::vector<Row>* rows, size_t* tableEnd) {
    int depth = 0;  // tables inside the rows
    std::optional<Row> row;
    bool wantTime = false;
    for (auto tag = NextTag(html, from); tag; tag = NextTag(html, tag->end)) {
        if (Named(*tag, "table")) {
            if (!tag->closing) {
                // Nested tables raise the depth, so their rows and end tags are not taken for the
                // outer table's.
                ++depth;
            } else if (depth > 0) {
                --depth;
            } else {
                *tableEnd = tag->begin;
                return true;
            }
        } else if (depth == 0 && Named(*tag, "tr")) {
            if (!tag->closing) {
                // A row spans from the first byte of its start tag. Its end is set when its end
                // tag comes, and a row left open is replaced by the next start tag.
                row = Row{tag->begin, tag->end, {}};
                wantTime = true;
            } else if (row) {
                // One newline after the end tag goes with the row, so the pieces keep the markup's
                // line breaks.
                row->end =
                    tag->end < html.size() && html[tag->end] == '\n' ? tag->end + 1 : tag->end;
                rows->push_back(*row);
                row.reset();
            }
        } else if (row && wantTime && Named(*tag, "td") && !tag->closing) {
            // The time is the raw text from the first cell's start tag up to the next tag,
            // undecoded.
            const size_t close = html.find('<', tag->end);
            row->time =
                html.substr(tag->end, close == std::string_view::npos ? std::string_view::npos
                                                                      : close - tag->end);
            wantTime = false;
        }
    }
    return false;
}

std::vector<std::string> LongestTimes(const std::vector<Row>& rows) {
    size_t longest = 0;
    std::set<std::string_view> texts;
    for (const Row& row : rows) {
        // Length is counted in bytes. A longer text drops the shorter ones kept so far, and the
        // set holds each equal text once, sorted: "9:05:01", "10:05:01" and "11:00:00" give the
        // last two.
        if (row.time.size() > longest) {
            longest = row.time.size();
            texts.clear();
        }
        if (row.time.size() == longest)
            texts.insert(row.time);
    }
    // The views point into the page's HTML, so they are copied out into owned strings.
    return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace

std::optional<SlicedPage> SlicePage(std::string_view html, size_t skipRows) {
    std::optional<HtmlTag> table;
    for (auto tag = NextTag(html, 0); tag; tag = NextTag(html, tag->end)) {
        if (Named(*tag, "table") && !tag->closing) {
            table = tag;
            break;
        }
    }
    std::vector<Row> rows;
    size_t tableEnd = 0;
    if (!table || !ReadRows(html, table->end, &rows, &tableEnd))
        return std::nullopt;

    SlicedPage page;
    // Taken from every row, the skipped ones included.
    page.longestTimes = LongestTimes(rows);
    const std::string_view head = html.substr(0, table->end);
    const std::string_view tail = html.substr(tableEnd);
    // The rows to cut into pieces: a row with a long text as its runs (RowRuns.h).
    std::deque<std::string> cut;
    std::vector<std::string_view> units;
    units.reserve(rows.size() > skipRows ? rows.size() - skipRows : 0);
    for (size_t i = skipRows; i < rows.size(); ++i) {
        const std::string_view row = html.substr(rows[i].begin, rows[i].end - rows[i].begin);
        std::vector<std::string> runs = CutLongRow(row);
        if (runs.empty()) {
            units.push_back(row);
            continue;
        }
        for (std::string& run : runs)
            units.push_back(cut.emplace_back(std::move(run)));
    }
    constexpr std::string_view kEnd = "</table></body></html>";
    // Each piece takes at least one unit, then more while it stays within 50 units and 16 KiB.
    // With 400-byte rows a piece holds 40, as a 41st would make 16,400 bytes. With 200-byte rows
    // the 50-row limit stops it at 10,000 bytes.
    for (size_t first = 0; first < units.size();) {
        size_t last = first + 1;
        size_t bytes = units[first].size();
        while (last < units.size() && last - first < kSliceRows &&
               bytes + units[last].size() <= kSliceBytes) {
            bytes += units[last].size();
            ++last;
        }
        const bool final = last == units.size();
        std::string slice;
        slice.reserve(head.size() + bytes + (final ? tail.size() : kEnd.size()));
        slice.append(head);
        for (size_t i = first; i < last; ++i)
            slice.append(units[i]);
        // Only the last piece carries the real tail; the others close table, body and page on
        // their own.
        slice.append(final ? tail : kEnd);
        page.slices.push_back(std::move(slice));
        first = last;
    }
    // When skipRows reaches the row count there is no unit, and slices stays empty.
    return page;
}

}  // namespace vora::visual
