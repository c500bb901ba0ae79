#pragma once
// A row of the event-log page whose text runs long is shown as that row and rows under it
// that continue it, each holding a run of at most kRunChars characters of the text: the
// continuing rows have empty cells before the text and no border between them and the row
// above, so the note reads on as in one cell. Laying out text costs time that grows with
// the longest run without a break opportunity (a note of 60,000 letters without a blank
// once took minutes in a narrow pane), and a page is laid out a few rows at a time: runs of
// bounded length keep both bounded, however long the recording's texts, while the text
// itself stays as it is (nothing is added to it that a copy would carry).
#include <string>
#include <string_view>
#include <vector>

namespace vora::visual {

inline constexpr size_t kRunChars = 1000;

// The row's markup (from its "<tr>" to its "</tr>" and what follows it) cut into the row
// and its continuing rows when its last cell holds more than kRunChars characters of text;
// nothing when it needs no cut. A cut never falls inside a character, a character
// reference or a tag, nor before a blank; a blank just before a cut is kept as a blank that
// the rich text does not drop at the end of a cell.
std::vector<std::string> CutLongRow(std::string_view row);

}  // namespace vora::visual
