#pragma once
// The values of a printout's header tables. The recording's header document gives the
// patient and the names; the printout gives the times, the settings and the page. Every
// value is written at every page, so a value the document lacks prints empty, never a value
// left over from another recording.
#include <optional>
#include <string>

#include "interfaces/VorVisual.h"
#include "platform/time/DateTimeText.h"
#include "platform/xml/XmlDom.h"
#include "visual/geometry/PaperUnits.h"
#include "visual/print/HeaderTable.h"

namespace vora::visual {

// What the header document says; empty texts for what it lacks. The last patient-name and
// patient-id elements hold (a later correction wins).
struct HeaderDocumentFacts {
    std::string patientId;
    std::string patientName;
    std::string caseName;
    std::string unitName;
};

HeaderDocumentFacts ReadHeaderDocument(IXMLDOMDocument* header);

struct PrintoutFacts {
    std::optional<DATE> start;      // local start of the recording
    std::optional<DATE> printedAt;  // local time of printing
    std::optional<DATE> rangeEnd;   // local time at the right end of the chart
    CmPerMinute paperSpeed;
    EHRScale hrScale = hrs50to210;
    LONG page = 0;  // from 0
    LONG totalPages = 0;
};

// "3 cm/min, 50-210 bpm"; the scale part only for the two known scales.
std::string SettingsText(CmPerMinute paperSpeed, EHRScale hrScale);
// "2(5)" for page index 1 of 5.
std::string PageText(LONG page, LONG totalPages);

// Writes every value of the two tables (as RecordingHeaderTable and PrintoutHeaderTable
// make them). A time that is not known prints empty; one that cannot be shown as a date
// prints "Invalid DateTime".
void FillHeaderTables(const HeaderDocumentFacts& document, const PrintoutFacts& printout,
                      const vora::datetime::DateTimeLocale& locale, HeaderTable& recording,
                      HeaderTable& printoutTable);

}  // namespace vora::visual
