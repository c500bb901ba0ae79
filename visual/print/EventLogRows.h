#pragma once
// The rows of the printed event log: the event-log stylesheet's printed row list, as the
// charts of the same recording share it (EventRowSource.h).
#include <vector>

#include "visual/chart/EventRows.h"
#include "visual/print/EventLogLayout.h"

namespace vora::visual {

// Every row of the list, in order: its time, its text, its note and whether it is bold.
std::vector<PrintRow> PrintRowsOf(const EventRowList& list);

}  // namespace vora::visual
