/*
 * Writes the Header track's XML document. BeginHeader starts the header element with its versions
 * and case name, and AddSource adds the source strings. FinishHeader appends the start time and
 * the parsed setup fields, then adds the whole header at time 0, so the three are called in that
 * order. Room and Patient add separate elements at their own times. Failed typed-value calls throw
 * ComError through Check.
 */
#include "pipeline/adapter/HeaderDocument.h"

#include "interfaces/RecordingContract.h"
#include "pipeline/adapter/ComError.h"
#include "pipeline/adapter/RecordValues.h"
#include "pipeline/adapter/SetupInfo.h"
#include "platform/com/Variant.h"

namespace vora::adapter {

namespace hd = recording::xml::header;

// True only for sources 0 and 8, which are the sources whose version and identity fields AddSource
// writes.
bool IsMonitorSource(ULONG fileSource) {
    return fileSource == 0 || fileSource == 8;
}

std::string UnitName(ULONG fileSource, const Bstr& softwareVersion) {
    // Source 0 takes the first name and any other source the second; the result is the name
    // followed by the version in parentheses.
    std::string name = fileSource == 0 ? "VORA\u00AE M 10" : "VORA M20";
    return name + " (" + softwareVersion.Str() + ")";
}

XmlEventBuilder HeaderDocument::BeginHeader(const HeaderInfo& h) {
    XmlEventBuilder header(*track_, hd::kHeader);
    header.UInt(hd::kVersion, h.headerVersion)
        .UInt(hd::kContentVersion, h.contentVersion)
        .UInt(hd::kFileSource, h.fileSource)
        .Text(hd::kCaseName, h.caseName);
    return header;
}

void HeaderDocument::AddSource(XmlEventBuilder& header, const HeaderInfo& h) {
    header.Text(hd::kFileSourceString, h.fileSourceString);
    // Other sources get only the source string.
    if (!IsMonitorSource(h.fileSource))
        return;
    header.Text(hd::kSwVersionString, h.softwareVersionIdString)
        .Text(hd::kUnitName, Bstr(UnitName(h.fileSource, h.softwareVersionIdString)))
        .UInt(hd::kSwVersion, h.softwareVersionId)
        .UInt(hd::kDspSwVersion, h.dspSoftwareVersionId)
        .Text(hd::kDspSwVersionString, h.dspSoftwareVersionIdString)
        .UInt(hd::kDspHwVersion, h.dspHardwareVersionId)
        .Text(hd::kDspHwVersionString, h.dspHardwareVersionIdString)
        .Text(hd::kEthernetId, Bstr(FormatEthernetId(h.ethernetId)))
        .Text(hd::kGuid, h.guidString);
}

void HeaderDocument::FinishHeader(XmlEventBuilder& header, const HeaderInfo& h) {
    XmlEventBuilder start(*track_, hd::kStartTime);
    // The data type is set before the value so the value is written as a date-time; a failure in
    // either call throws.
    Check(start.Element().put_dataType(Bstr(hd::kDateTimeType)));
    Check(start.Element().put_nodeTypedValue(Variant::Date(h.startTime)));
    header.Append(start);

    XmlEventBuilder setup(*track_, hd::kSetupInfo);
    header.Append(setup);
    // Each setup field becomes a field element. The changed attribute is written only when set,
    // then come name and value.
    for (const SetupField& f : ParseSetupInfo(h.setupInfo.View())) {
        XmlEventBuilder field(*track_, hd::kField);
        if (f.changed)
            field.Text(hd::kFieldChanged, Bstr("1"));
        field.Text(hd::kFieldName, Bstr(f.name)).Text(hd::kFieldValue, Bstr(f.value));
        setup.Append(field);
    }
    // The header goes in at time 0, not at its recorded start time.
    header.AddAt(0);
}

void HeaderDocument::Room(LONG time, BYTE id) {
    // Rooms are single elements with the id as a byte attribute, placed at the given time.
    XmlEventBuilder(*track_, hd::kRoom).Byte(hd::kRoomId, id).AddAt(time);
}

void HeaderDocument::Patient(const char* kind, LONG time, const Bstr& text) {
    // The caller's kind is the element name; the element holds only the text.
    XmlEventBuilder(*track_, kind).SetText(text).AddAt(time);
}

}  // namespace vora::adapter
