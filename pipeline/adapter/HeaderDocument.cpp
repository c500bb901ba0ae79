#include "pipeline/adapter/HeaderDocument.h"

#include "pipeline/adapter/ComError.h"
#include "pipeline/adapter/RecordValues.h"
#include "pipeline/adapter/SetupInfo.h"
#include "platform/com/Variant.h"

namespace vora::adapter {

bool IsMonitorSource(ULONG fileSource) {
    return fileSource == 0 || fileSource == 8;
}

std::string UnitName(ULONG fileSource, const Bstr& softwareVersion) {
    std::string name = fileSource == 0 ? "VORA\u00AE M 10" : "VORA M20";
    return name + " (" + softwareVersion.Str() + ")";
}

XmlEventBuilder HeaderDocument::BeginHeader(const HeaderInfo& h) {
    XmlEventBuilder header(*track_, "header");
    header.UInt("version", h.headerVersion)
        .UInt("content-version", h.contentVersion)
        .UInt("file-source", h.fileSource)
        .Text("case-name", h.caseName);
    return header;
}

void HeaderDocument::AddSource(XmlEventBuilder& header, const HeaderInfo& h) {
    header.Text("file-source-string", h.fileSourceString);
    if (!IsMonitorSource(h.fileSource))
        return;
    header.Text("sw-version-string", h.softwareVersionIdString)
        .Text("unit-name", Bstr(UnitName(h.fileSource, h.softwareVersionIdString)))
        .UInt("sw-version", h.softwareVersionId)
        .UInt("dsp-sw-version", h.dspSoftwareVersionId)
        .Text("dsp-sw-version-string", h.dspSoftwareVersionIdString)
        .UInt("dsp-hw-version", h.dspHardwareVersionId)
        .Text("dsp-hw-version-string", h.dspHardwareVersionIdString)
        .Text("ethernet-id", Bstr(FormatEthernetId(h.ethernetId)))
        .Text("guid", h.guidString);
}

void HeaderDocument::FinishHeader(XmlEventBuilder& header, const HeaderInfo& h) {
    XmlEventBuilder start(*track_, "start-time");
    Check(start.Element().put_dataType(Bstr("dateTime")));
    Check(start.Element().put_nodeTypedValue(Variant::Date(h.startTime)));
    header.Append(start);

    XmlEventBuilder setup(*track_, "setup-info");
    header.Append(setup);
    for (const SetupField& f : ParseSetupInfo(h.setupInfo.View())) {
        XmlEventBuilder field(*track_, "field");
        if (f.changed)
            field.Text("changed", Bstr("1"));
        field.Text("name", Bstr(f.name)).Text("value", Bstr(f.value));
        setup.Append(field);
    }
    header.AddAt(0);
}

void HeaderDocument::Room(LONG time, BYTE id) {
    XmlEventBuilder(*track_, "room").Byte("id", id).AddAt(time);
}

void HeaderDocument::Patient(const char* kind, LONG time, const Bstr& text) {
    XmlEventBuilder(*track_, kind).SetText(text).AddAt(time);
}

}  // namespace vora::adapter
