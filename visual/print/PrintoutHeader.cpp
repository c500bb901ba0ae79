/*
 * Reads the patient and case facts from a recording's header XML document with XPath queries, then
 * formats them, along with the printout's times, paper speed, HR scale and page number, into the
 * value cells of the two header tables. ReadHeaderDocument produces the HeaderDocumentFacts that
 * FillHeaderTables consumes, so it runs first. Any node or attribute the document lacks, and a
 * null document, leave an empty string. Every cell is overwritten on each call, so nothing carries
 * over between recordings.
 */
#include "visual/print/PrintoutHeader.h"

namespace vora::visual {

namespace {

std::string NodeText(IXMLDOMDocument* doc, const char* xpath) {
    ComPtr<IXMLDOMNode> node;
    // MSXML's selectSingleNode returns S_FALSE when nothing matches, so anything but S_OK with a
    // node gives an empty string.
    if (doc->selectSingleNode(Bstr(xpath), &node) != S_OK || !node)
        return {};
    Bstr text;
    node->get_text(&text);
    return text.Str();
}

std::string HeaderAttribute(IXMLDOMDocument* doc, const char* name) {
    ComPtr<IXMLDOMNode> node;
    if (doc->selectSingleNode(Bstr("/track/header"), &node) != S_OK || !node)
        return {};
    Bstr value;
    // The attribute is read only if /track/header is an element; otherwise, or if the attribute is
    // absent, the value stays empty.
    if (auto header = node.As<IXMLDOMElement>())
        header->getAttributeText(Bstr(name), &value);
    return value.Str();
}

// Empty when the time is not known at all (no header track).
std::string TimeText(const std::optional<DATE>& d, const vora::datetime::DateTimeLocale& locale) {
    return d ? vora::datetime::PrintedDateTimeText(*d, locale) : std::string();
}

}  // namespace

HeaderDocumentFacts ReadHeaderDocument(IXMLDOMDocument* header) {
    HeaderDocumentFacts facts;
    if (!header)
        return facts;
    // Set before the queries, because the patient queries use the following-sibling axis, which
    // needs XPath.
    header->setProperty(Bstr("SelectionLanguage"), Bstr("XPath"));
    // The predicate keeps only the patient-name that has no later sibling of the same name, so the
    // last one wins.
    facts.patientName =
        NodeText(header, "/track/patient-name[not (following-sibling::patient-name)]");
    facts.patientId = NodeText(header, "/track/patient-id[not (following-sibling::patient-id)]");
    facts.caseName = HeaderAttribute(header, "case-name");
    facts.unitName = HeaderAttribute(header, "unit-name");
    return facts;
}

std::string SettingsText(CmPerMinute paperSpeed, EHRScale hrScale) {
    std::string text = std::to_string(paperSpeed.value) + " cm/min";
    if (hrScale == hrs30to240)
        text += ", 30-240 bpm";
    else if (hrScale == hrs50to210)
        text += ", 50-210 bpm";
    return text;
}

std::string PageText(LONG page, LONG totalPages) {
    // The page index is zero-based and shown one-based. Widening to 64 bits keeps page + 1 from
    // overflowing at the LONG maximum. For example, page 1 of 5 gives "2(5)".
    return std::to_string(int64_t{page} + 1) + "(" + std::to_string(totalPages) + ")";
}

void FillHeaderTables(const HeaderDocumentFacts& document, const PrintoutFacts& printout,
                      const vora::datetime::DateTimeLocale& locale, HeaderTable& recording,
                      HeaderTable& printoutTable) {
    const std::string start = TimeText(printout.start, locale);
    // The order is the recording table's rows: start, patient id, patient name, case name, page.
    // Each loop stops at the shorter of the table and the values.
    const std::string values[] = {start, document.patientId, document.patientName,
                                  document.caseName, PageText(printout.page, printout.totalPages)};
    for (size_t i = 0; i < recording.size() && i < std::size(values); ++i)
        recording[i].value = values[i];
    // The printout table's rows: printed at, start, range end, settings, unit name.
    const std::string printed[] = {
        TimeText(printout.printedAt, locale), start, TimeText(printout.rangeEnd, locale),
        SettingsText(printout.paperSpeed, printout.hrScale), document.unitName};
    for (size_t i = 0; i < printoutTable.size() && i < std::size(printed); ++i)
        printoutTable[i].value = printed[i];
}

}  // namespace vora::visual
