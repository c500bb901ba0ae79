#pragma once
// The "Header" track's document: the recording header with its start time and setup-info
// fields, the room and the patient data.
#include <string>

#include "interfaces/Storage.h"
#include "pipeline/adapter/XmlEventBuilder.h"
#include "platform/com/ComPtr.h"

namespace vora::adapter {

// The parser's header values, read once the header is complete.
struct HeaderInfo {
    ULONG headerVersion = 0;
    ULONG contentVersion = 0;
    ULONG fileSource = 0;
    Bstr caseName;
    Bstr fileSourceString;
    ULONG softwareVersionId = 0;
    Bstr softwareVersionIdString;
    ULONG dspSoftwareVersionId = 0;
    Bstr dspSoftwareVersionIdString;
    ULONG dspHardwareVersionId = 0;
    Bstr dspHardwareVersionIdString;
    LONGLONG ethernetId = 0;
    Bstr guidString;
    DATE startTime = 0;
    Bstr setupInfo;
};

// The monitors whose version ids and network address the header shows.
bool IsMonitorSource(ULONG fileSource);
// "VORA® M 10 (K1D)", "VORA M20 (H2A)".
std::string UnitName(ULONG fileSource, const Bstr& softwareVersion);

class HeaderDocument {
  public:
    explicit HeaderDocument(ComPtr<ITrackXML> track) : track_(std::move(track)) {}

    // The "header" element, in three steps around the caller's own work (the title follows
    // the case name; the tracks' start times come before the start-time child):
    // versions and case name;
    XmlEventBuilder BeginHeader(const HeaderInfo& h);
    // the file source's name, and for the monitors their version ids and address;
    void AddSource(XmlEventBuilder& header, const HeaderInfo& h);
    // the start time and the setup-info fields; then the element goes in at time 0.
    void FinishHeader(XmlEventBuilder& header, const HeaderInfo& h);

    void Room(LONG time, BYTE id);
    // "patient-name", "patient-id", "patient-other".
    void Patient(const char* kind, LONG time, const Bstr& text);

  private:
    ComPtr<ITrackXML> track_;
};

}  // namespace vora::adapter
