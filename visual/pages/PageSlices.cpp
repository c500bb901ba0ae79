#include "visual/pages/PageSlices.h"

#include <set>

namespace vora::visual {
namespace {

struct Tag {
    size_t begin = 0;
    size_t end = 0;  // one past its ">"
    std::string_view name;
    bool closing = false;
};

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool Named(const Tag& tag, std::string_view name) {
    if (tag.name.size() != name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = tag.name[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != name[i])
            return false;
    }
    return true;
}

// The next tag from `from` on. Text never holds a "<" of its own (the HTML writer escapes
// it); a ">" inside a quoted attribute value does not end the tag.
std::optional<Tag> NextTag(std::string_view html, size_t from) {
    const size_t open = html.find('<', from);
    if (open == std::string_view::npos)
        return std::nullopt;
    Tag tag;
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
    return std::nullopt;
}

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
                ++depth;
            } else if (depth > 0) {
                --depth;
            } else {
                *tableEnd = tag->begin;
                return true;
            }
        } else if (depth == 0 && Named(*tag, "tr")) {
            if (!tag->closing) {
                row = Row{tag->begin, tag->end, {}};
                wantTime = true;
            } else if (row) {
                row->end =
                    tag->end < html.size() && html[tag->end] == '\n' ? tag->end + 1 : tag->end;
                rows->push_back(*row);
                row.reset();
            }
        } else if (row && wantTime && Named(*tag, "td") && !tag->closing) {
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
        if (row.time.size() > longest) {
            longest = row.time.size();
            texts.clear();
        }
        if (row.time.size() == longest)
            texts.insert(row.time);
    }
    return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace

std::optional<SlicedPage> SlicePage(std::string_view html, size_t skipRows) {
    std::optional<Tag> table;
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
    page.longestTimes = LongestTimes(rows);
    const std::string_view head = html.substr(0, table->end);
    const std::string_view tail = html.substr(tableEnd);
    constexpr std::string_view kEnd = "</table></body></html>";
    for (size_t first = skipRows; first < rows.size();) {
        size_t last = first + 1;
        size_t bytes = rows[first].end - rows[first].begin;
        while (last < rows.size() && last - first < kSliceRows &&
               bytes + (rows[last].end - rows[last].begin) <= kSliceBytes) {
            bytes += rows[last].end - rows[last].begin;
            ++last;
        }
        const bool final = last == rows.size();
        std::string slice;
        slice.reserve(head.size() + bytes + (final ? tail.size() : kEnd.size()));
        slice.append(head);
        slice.append(html.substr(rows[first].begin, rows[last - 1].end - rows[first].begin));
        slice.append(final ? tail : kEnd);
        page.slices.push_back(std::move(slice));
        first = last;
    }
    return page;
}

}  // namespace vora::visual
