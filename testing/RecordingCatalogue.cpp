// The catalogue's lists, the small format-corner recordings, and the file-handling ones.
#include "testing/RecordingCatalogue.h"

#include "platform/time/FileTime.h"
#include "testing/StateRecordIds.h"

namespace vora::testing {

namespace {

using format::HeaderForm;
using format::RecordId;

// The complex is a sawtooth that repeats every 40 samples. Sample 0 is -500, sample 39 is 475 and
// sample 40 is -500 again.
format::VorDataTQRS SomeTQRS() {
    format::VorDataTQRS t;
    t.tqrs = 0xF6;
    t.bp = 2;
    t.stOffset = 3;
    t.stSlope = 4;
    t.qrsAmplitude = 900;
    for (size_t i = 0; i < t.complex.size(); ++i)
        t.complex[i] = int16_t(int(i % 40) * 25 - 500);
    return t;
}

// Byte throws unless a record's table rule is a one-byte fixed payload, so building this recording
// also checks the table for each listed id.
void EveryOneByteRecord(RecordingFileBuilder& b) {
    for (RecordId id : kStateRecordIds)
        b.Byte(id, 1);
    for (RecordId id :
         {RecordId::VsmSpO2, RecordId::VsmNIBPStatus, RecordId::VsmPoxGain, RecordId::STBlocked})
        b.Byte(id, 1);
}

void EventLogs(RecordingFileBuilder& b) {
    // The six first-form entries use each event_data shape once; type 255 carries the 8-bit-length
    // text.
    b.EventLog1(1, 500, 0, 0, event_data::Text16("note & <b>"));
    b.EventLog1(2, 600, 2, 1, event_data::EndTime(900));
    b.EventLog1(3, 700, 0, 5, event_data::Bits(0x15));
    b.EventLog1(4, 800, 1, 6, event_data::EndTimeAndBytes(1200, 10, 30));
    b.EventLog1(5, 800, 0, 255, event_data::Text8("unspecified"));
    b.EventLog1(6, 900, 0, 10, event_data::EndTime(1000));
    EventLog2Fields e;
    e.type = 7;
    e.serial = 7;
    e.time = 1000;
    e.endTime = 5000;
    e.flags = 1;
    e.text = "episodic";
    e.data = {12, 40};
    e.ackMode = 1;
    e.ackTime = 6000;
    e.ackId = "midwife";
    e.ackNote = "seen";
    b.EventLog2(e);
    // The second entry reuses e. The serial, times and acknowledgement fields carry over, and only
    // type, flags, text and data change. Whether the acknowledgement block is written follows the
    // header's content version.
    e.type = 255;
    e.flags = 9;
    e.text = "bold";
    e.data = {};
    b.EventLog2(e);
}

RecordingFileBuilder OlderForm(uint32_t version, uint32_t content) {
    RecordingFileBuilder b(HeaderForm::Older, version);
    // Version 2 keeps the content version the constructor chose for it and ignores `content`. For
    // example, OlderForm(2, 3) does not write 3.
    if (version != 2)
        b.Header().ContentVersion = content;
    // Versions 4 and up get code page 1, and older ones 0.
    b.Header().CodePage = version >= 4 ? 1 : 0;
    b.Header().SetupInfo = "A=\"x\"; B=\"y\"";
    b.Header().CaseName = "old";
    b.Header().EthernetId = 0x00A0F4123456ull;
    b.UA(10).UA(11).RR(RecordId::RR_US1, 500, 400);
    b.PatientText(RecordId::PatientDataName, "Old Name");
    EventLog2Fields e;
    e.type = 2;
    e.time = 100;
    e.endTime = 200;
    e.text = "check";
    b.EventLog2(e);
    // The tail is added last, after every record.
    b.Tail({1, 1000, "Old Name", "", 0});
    return b;
}

RecordingFileBuilder NewerForm(uint32_t version) {
    RecordingFileBuilder b(HeaderForm::Newer, version);
    b.Header().CodePage = 1250;
    // The marker record is set to 1 and back to 0 between two samples.
    b.UA(1).Byte(RecordId::EventMarkerPressed, 1).UA(2).Byte(RecordId::EventMarkerPressed, 0);
    return b;
}

// No Tail is added here, unlike OlderForm and RichAllRecords. The setup text carries filter and
// anonymizer keys.
RecordingFileBuilder Incomplete() {
    RecordingFileBuilder b;
    b.Header().FileSource = 8;
    b.Header().SetupInfo = "X=\"1\";VOR_FILTER_INFO=\"RemovedPatientInfo\";VOR_ANONYMIZER=\"K4N\";";
    b.UA(1).UA(2);
    return b;
}

RecordingFileBuilder Damaged(size_t cutInRecord, bool badToken) {
    RecordingFileBuilder b;
    b.UA(1).UA(2).TQRS(SomeTQRS()).UA(3);
    if (badToken) {
        const uint8_t junk[] = {0x02, 0x01, 0x05};
        b.Raw(junk);
    }
    b.UA(4);
    // Record 2 is the TQRS, after the two UA records, so a nonzero cut lands that many bytes past
    // the TQRS id byte. A zero cut leaves the file whole, which is how bad_token keeps every byte.
    if (cutInRecord)
        b.Truncate(b.RecordOffset(2) + cutInRecord);
    return b;
}

}  // namespace

RecordingFileBuilder RichAllRecords() {
    RecordingFileBuilder b;
    // The setup text holds a value with doubled quotes inside a quoted value.
    b.Header().SetupInfo = "FHR_MODE=\"US\";NAME=*\"a \"\"quoted\"\" value\";";
    b.Header().CaseName = "case7";
    // The UA values include the two highest byte values, 0xFE and 0xFF.
    b.UA(20).UA(0xFE).UA(0xFF);
    b.RR(RecordId::RR_FECG, 700, 430).RR(RecordId::RR_US1, 710, 0).RR(RecordId::RR_US2, 720, 1);
    b.TQRS(SomeTQRS());
    format::EcgComplex c{};
    c[10] = -3;
    b.SingleComplex(c);
    EveryOneByteRecord(b);
    b.PatientText(RecordId::PatientDataName, "Jane Roe");
    b.PatientText(RecordId::PatientDataId, "19800101-1234");
    b.PatientText(RecordId::PatientDataOther, "other");
    EventLogs(b);
    b.VsmMHR(80).VsmTemp(1, 987, 1).VsmNIBP(80, 120, 80, 93).MHRDisplay(82, 0);
    const uint8_t spo2ex[] = {1, 2, 3};
    b.Fixed(RecordId::VsmSpO2Ex, spo2ex);
    // Two pause records with state 1 come before one with state 0.
    b.Pause(1, 2000).Pause(1, 2500).Pause(0, 3000);
    const uint8_t custom[] = {9, 8, 7};
    // Custom and CaseEnd come before the tail, so the tail follows the case end.
    b.Custom(custom).CaseEnd();
    b.Tail({2, 1500, "Jane Roe", "19800101-1234", 1000});
    return b;
}

RecordingFileBuilder RichPatientTails() {
    RecordingFileBuilder b;
    b.Header().FileSource = 8;
    b.PatientText(RecordId::PatientDataName, "Erika Mustermann");
    b.PatientText(RecordId::PatientDataId, "ID-4711");
    b.UA(5).UA(6);
    b.Tail({2, 1000, "Erika Mustermann", "ID-4711", 1000});
    // The first tail stands among the records, and pauses and more samples follow it before a
    // second tail.
    b.Pause(1, 1000).UA(7).Pause(0, 1500).UA(8);
    // Empty patient texts give a zero length byte and no text.
    b.PatientText(RecordId::PatientDataName, "");
    b.PatientText(RecordId::PatientDataOther, "");
    b.Tail({2, 2000, "Erika Mustermann", "ID-4711", 1500});
    return b;
}

std::span<const CatalogueEntry> RichRecordings() {
    // The static array outlives every call, so the returned span stays valid. Each name is a file
    // stem that golden and seed files use.
    static constexpr CatalogueEntry kEntries[] = {
        {"rich-a", &RichEveryRecord},
        {"rich-b", &RichDamagedOlderForm},
        {"rich-content-version-8", &RichContentVersion8},
        {"rich-content-version-10", &RichContentVersion10},
        {"v6_all_records", &RichAllRecords},
        {"v6_patient_tails", &RichPatientTails},
    };
    return kEntries;
}

std::span<const CatalogueEntry> FormatCorners() {
    // Captureless lambdas convert to plain function pointers, which is what CatalogueEntry::build
    // holds.
    static constexpr CatalogueEntry kEntries[] = {
        {"v1_older", [] { return OlderForm(1, 3); }},
        {"v2_older", [] { return OlderForm(2, 3); }},
        {"v4_older_cv9", [] { return OlderForm(4, 9); }},
        {"v5_older_cv12", [] { return OlderForm(5, 12); }},
        {"v2_newer", [] { return NewerForm(2); }},
        {"v6_codepage1250", [] { return NewerForm(6); }},
        {"m20_anonymized_no_tail", &Incomplete},
        {"cut_in_tqrs", [] { return Damaged(300, false); }},
        {"bad_token", [] { return Damaged(0, true); }},
        {"header_only", [] { return RecordingFileBuilder(); }},
    };
    return kEntries;
}

uint64_t StartTimeOf(uint16_t year, uint16_t month, uint16_t day) {
    SYSTEMTIME date{};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    // The minutes, seconds and milliseconds stay zero from the value-initialization above.
    date.wHour = 10;
    FILETIME fileTime{};
    SystemTimeToFileTime(&date, &fileTime);
    return datetime::FileTimeToTicks(fileTime);
}

RecordingFileBuilder CaseRecording(const std::string& caseName, uint64_t ethernetId) {
    RecordingFileBuilder b;
    b.Header().CaseName = caseName;
    // Code page 1252, a fixed start time and the given device address make file names and metadata
    // predictable for file-handling tests.
    b.Header().CodePage = 1252;
    b.Header().StartTime = StartTimeOf(2020, 3, 7);
    b.Header().EthernetId = ethernetId;
    b.UA(1).UA(2).PatientText(RecordId::PatientDataName, "SECRET NAME").UA(3);
    return b;
}

}  // namespace vora::testing
