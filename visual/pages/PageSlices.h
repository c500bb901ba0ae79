#pragma once
// The event-log page cut into pieces that the page lays out one by one (DHTMLPage.h): each
// a page of its own with the whole page's head and table start tag, holding the next rows,
// the last one also holding what follows the table (the warnings). One large table is laid
// out whole in one step, however long it is; pieces of a few dozen rows are laid out in
// steps the window never waits for, and only those on screen are held laid out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vora::visual {

struct SlicedPage {
    // Every piece after the rows left out, in order; none when the page has no more rows.
    std::vector<std::string> slices;
    // The time texts (the text of each row's first cell) of the most characters, once
    // each: the time column fits the widest of them.
    std::vector<std::string> longestTimes;
};

// A piece holds at most this many rows, and rows of at most about this many bytes of HTML
// (a row longer than that is a piece alone).
inline constexpr size_t kSliceRows = 50;
inline constexpr size_t kSliceBytes = 16 * 1024;

// Cuts the page's HTML (the event-log stylesheet's page) after its first skipRows rows.
// Nothing when the text holds no table: such a page is taken whole. The cuts are found by
// reading the markup tag by tag, quoted attribute values included, so no text of the
// recording can move them.
std::optional<SlicedPage> SlicePage(std::string_view html, size_t skipRows);

}  // namespace vora::visual
