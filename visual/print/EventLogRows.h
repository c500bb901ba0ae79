#pragma once
// The rows of the printed event log, read from the event-log stylesheet's printed row list
// (a `list` element of `row` elements, each with its time and its text as `col` children,
// "bold" on bold rows and the acknowledgement note in "info").
#include <vector>

#include "platform/xml/XmlDom.h"
#include "visual/print/EventLogLayout.h"

namespace vora::visual {

// The rows of the list document in document order. A row whose first child is not an element
// is left out; a row whose last child is not an element has no event text. A document
// without a root element has no rows.
std::vector<PrintRow> PrintRowsOf(IXMLDOMDocument* list);

}  // namespace vora::visual
