/*
 * Copies every row of the printed row list into a PrintRow that owns its time, text and note as
 * std::string, keeping row order.
 */
#include "visual/print/EventLogRows.h"

namespace vora::visual {

std::vector<PrintRow> PrintRowsOf(const EventRowList& list) {
    std::vector<PrintRow> rows;
    rows.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
        const EventRow row = list[i];
        rows.push_back(PrintRow{std::string(row.timeText), std::string(row.eventText),
                                std::string(row.infoText), row.bold});
    }
    return rows;
}

}  // namespace vora::visual
