// The two rich recordings that reach every channel and mapping rule of the adapter, and a
// small clean recording of the same day.
#include "testing/RecordingCatalogue.h"

namespace vora::testing {

namespace {

using format::HeaderForm;
using format::RecordId;

// 2026-03-14 08:30:00 as a FILETIME.
constexpr uint64_t kStart = 134179506000000000ULL;

// Fills the 300 samples with a sawtooth: i % 50 - 25 runs from -25 to 24 six times over, and each
// value is multiplied by scale, so scale 20 gives -500 to 480 and scale -3 gives 75 down to -72.
format::VorDataTQRS Complex(uint8_t tqrs, uint8_t bp, int16_t scale) {
    format::VorDataTQRS t;
    t.tqrs = tqrs;
    t.bp = bp;
    t.stOffset = 0x81;
    t.stSlope = 3;
    t.qrsAmplitude = 900;
    for (int i = 0; i < 300; ++i)
        t.complex[i] = static_cast<int16_t>((i % 50 - 25) * scale);
    return t;
}

// Writes one UA record per value, in the order given, so one call stands for a run of consecutive
// samples.
void UAs(RecordingFileBuilder& b, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values)
        b.UA(v);
}

}  // namespace

RecordingFileBuilder RichContentVersion8() {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    format::HeaderValues& h = b.Header();
    h.ContentVersion = 8;
    h.FileSource = 0;
    h.SoftwareVersionId = 0x8104;
    h.DspSoftwareVersionId = 0x0302;
    h.DspHardwareVersionId = 0x0101;
    h.StartTime = kStart;
    h.EthernetId = 0x7766A1B2C3D4E5F6ULL;
    // The setup text mixes one and two asterisks before a value, quotes doubled inside a quoted
    // value, a tab after a separator, an unquoted value and a plain last pair.
    h.SetupInfo =
        "Paper Speed=*\"3\"; Note=\"say \"\"hi\"\"\";\tAlarm=**\"on\";Broken=off;Z=\"end\"";
    // The ampersand and angle brackets here, and in the patient and event texts below, are
    // characters that XML and HTML must escape.
    h.CaseName = "Case & <1>";

    // Connections at 0: FECG, TOCO, US1; a US2 plug wiggled in and out.
    b.Byte(RecordId::FecgConnected, 1).Byte(RecordId::UAConnected, 1);
    // US2 is connected and then disconnected with no sample between, so its two state bytes follow
    // each other directly.
    b.Byte(RecordId::US1Connected, 5).Byte(RecordId::US2Connected, 1);
    b.Byte(RecordId::US2Connected, 0);
    UAs(b, {20, 22});  // 0, 500
    b.RR(RecordId::RR_FECG, 700, 400).RR(RecordId::RR_FECG, 900, 0);
    b.RR(RecordId::RR_US1, 950, 401).RR(RecordId::RR_US2, 990, 1000);
    UAs(b, {24, 26, 28});  // 1000 .. 2000: still pending
    UAs(b, {30});          // 2500: the changes of 0 are written
    b.Byte(RecordId::EventMarkerPressed, 1).Byte(RecordId::EventMarkerPressed, 0);
    b.TQRS(Complex(0xF6, 2, 20));
    b.VsmMHR(121).MHRDisplay(119, 7);
    // The IUP transducer replaces TOCO; the ECG changes to abdominal leads.
    b.Byte(RecordId::IUP, 1).Byte(RecordId::AECG, 1);
    UAs(b, {40, 0xFE, 45});  // 3000 .. 4000 on IUP
    b.Byte(RecordId::EventMarkerConnected, 1).Byte(RecordId::VitalsignsMonitorConnected, 2);
    UAs(b, {46, 47, 48, 49, 0xFF});  // 4500 .. 6500
    b.Byte(RecordId::IUP, 0);
    UAs(b, {50});                        // 7000 on TOCO
    b.Byte(RecordId::FecgConnected, 0);  // clears the AECG slot
    // Both pause records fall between the UA samples at 7000 and 10000 in the runs around them.
    b.Pause(1, 7200).Pause(0, 9000);
    UAs(b, {51, 52, 53, 54, 55, 56});  // 7500 .. 10000
    b.Byte(RecordId::RoomId, 12);
    b.PatientText(RecordId::PatientDataName, "Jane <Doe> & Co");
    // The length-taking string constructor keeps all four bytes, control bytes 0x01 and 0x7F
    // included; the tail below stores only the leading ID.
    b.PatientText(RecordId::PatientDataId, std::string("ID\x01\x7F", 4));
    b.PatientText(RecordId::PatientDataOther, "G2 P1 \"quoted\"");
    // The entries below use five payload helpers: 16-bit text, an end time, bits, an end time with
    // two bytes, and 8-bit text.
    b.EventLog1(7, 1200, 0, 0, event_data::Text16("Note & <b>\x02"));
    // Among ordinary end times such as 8000 and 9000, this -1, the 0 of type 10 and the 1 of type
    // 18 are the edge values.
    b.EventLog1(8, 1500, 2, 1, event_data::EndTime(-1));
    b.EventLog1(9, 1600, 0, 2, event_data::EndTime(8000));
    b.EventLog1(10, 1700, 0, 3, event_data::EndTime(0));
    b.EventLog1(11, 1800, 0, 4, event_data::EndTime(9000));
    b.EventLog1(17, 1900, 0, 5, event_data::Bits(0x11));
    b.EventLog1(12, 2000, 0, 6, event_data::EndTimeAndBytes(6000, 25, 40));
    b.EventLog1(13, 2000, 0, 7, event_data::EndTimeAndBytes(6100, 30, 55));
    b.EventLog1(14, 2000, 1, 8, event_data::EndTimeAndBytes(6200, 2, 3));
    b.EventLog1(15, 2100, 0, 9, event_data::EndTime(7000));
    // The 255 in the fourth argument breaks the count 0 to 10 that the other entries carry there.
    b.EventLog1(16, 2200, 0, 255, event_data::Text8("Unspecified & done"));
    b.EventLog1(18, 2300, 0, 10, event_data::EndTime(1));  // not reported
    UAs(b, {57});                                          // 10500
    // Both times in the tail are 10500, the time of the last UA sample written just above.
    format::FileTailFields tail;
    tail.totalTime = 10500;
    tail.patientName = "Jane <Doe> & Co";
    tail.patientId = "ID";
    tail.recordedTime = 10500;
    // Here the tail comes before CaseEnd; RichEveryRecord writes them the other way round.
    b.Tail(tail).CaseEnd();
    return b;
}

RecordingFileBuilder RichContentVersion10() {
    RecordingFileBuilder b(HeaderForm::Older, 5);
    format::HeaderValues& h = b.Header();
    h.ContentVersion = 10;
    h.CodePage = 1;  // 1250
    h.FileSource = 8;
    h.SoftwareVersionId = 0x0203;
    h.DspSoftwareVersionId = 0x8001;
    h.DspHardwareVersionId = 0x0102;
    // 36000000000 FILETIME ticks of 100 ns each are 3600 seconds.
    h.StartTime = kStart + 36000000000ULL;  // one hour later
    h.EthernetId = 0x000102030405FEFFULL;
    h.SetupInfo = "  Lead Mode=\"4-lead \"\"A\"\"\";Speed=*\"1\"";
    h.CaseName = "\x8A\x9A & <2>";  // Š and š in 1250

    // Transducer kinds: Q10 TOCO, FECG(T), US(T), telemetry.
    b.Byte(RecordId::UAConnected, 1).Byte(RecordId::FecgConnected, 3);
    b.Byte(RecordId::US2Connected, 2).Byte(RecordId::US1Connected, 1);
    b.Byte(RecordId::TelemetryMode, 1);
    b.Byte(RecordId::IUP, 1).Byte(RecordId::AECG, 1);  // older records: ignored from 9 on
    UAs(b, {10, 11, 12, 13, 14, 15});                  // 0 .. 2500: written at 2500
    b.RR(RecordId::RR_US2, 2600, 420).RR(RecordId::RR_US1, 2700, 0);
    // The cast wraps -500 to 65036, the 16-bit two's complement of -500.
    b.RR(RecordId::RR_FECG, 2800, static_cast<uint16_t>(-500));
    b.Byte(RecordId::UAConnected, 3);    // IUP: closes TOCO at 2800
    UAs(b, {30, 31});                    // 3000, 3500 on IUP
    b.Byte(RecordId::UAConnected, 4);    // TOCO(T): closes IUP at 3500;
                                         // IUP on and off: no change
    UAs(b, {0xFF, 32, 33, 34, 35, 36});  // 4000 .. 6500
    // The first complex, with scale -3, runs from 75 down to -72; the second, with scale 1, runs
    // from -25 to 24.
    b.TQRS(Complex(0x80, 0, -3)).TQRS(Complex(25, 4, 1));
    b.Byte(RecordId::EventMarkerPressed, 1);
    b.VsmMHR(88).MHRDisplay(87);
    b.Pause(2, 6600).Pause(2, 6700).Pause(0, 8000);
    UAs(b, {37});
    b.PatientText(RecordId::PatientDataName,
                  "\x8A"
                  "ebestov\xE1 <i>");

    EventLog2Fields e;
    e.type = 1, e.serial = 21, e.time = 1000, e.endTime = 5000, e.flags = 1;
    e.text = "Breech & <mode>", e.ackMode = 2, e.ackTime = 5100;
    e.ackId = "Dr. \x8A & <X>", e.ackNote = "ok\x03";
    b.EventLog2(e);
    // Designated initializers must name the members in declaration order; members left out take
    // the defaults of EventLog2Fields.
    b.EventLog2({.type = 2,
                 .serial = 22,
                 .time = 1100,
                 .endTime = -1,
                 .flags = 0,
                 .text = "Check electrode"});
    b.EventLog2({.type = 6,
                 .serial = 23,
                 .time = 1200,
                 .endTime = 9000,
                 .flags = 1,
                 .text = "Baseline",
                 .data = {21, 35},
                 .ackMode = 0,
                 .ackTime = 0});
    b.EventLog2({.type = 7,
                 .serial = 24,
                 .time = 1200,
                 .endTime = 9100,
                 .flags = 1,
                 .text = "Episodic",
                 .data = {18, 44},
                 .ackMode = 2,
                 .ackTime = 9500,
                 .ackId = "MW",
                 .ackNote = "seen"});
    b.EventLog2({.type = 8,
                 .serial = 25,
                 .time = 1300,
                 .endTime = 9200,
                 .flags = 0,
                 .text = "Biphasic",
                 .data = {2, 3}});
    b.EventLog2({.type = 3,
                 .serial = 26,
                 .time = 1400,
                 .endTime = 0,
                 .flags = 1,
                 .text = "No variability"});
    b.EventLog2({.type = 20,
                 .serial = 27,
                 .time = 1500,
                 .endTime = -1,
                 .flags = 0x0009,
                 .text = "Bold note"});
    // This entry leaves endTime at its default, and the next one has no text.
    b.EventLog2({.type = 0, .serial = 28, .time = 1500, .flags = 1, .text = "User\x01\x1F&"});
    b.EventLog2({.type = 4, .serial = 29, .time = 1600, .endTime = -1, .flags = 1});
    b.EventLog2({.type = 9,
                 .serial = 30,
                 .time = 1700,
                 .endTime = 7000,
                 .flags = 1,
                 .text = "Baseline missing"});
    b.EventLog2(
        {.type = 255, .serial = 31, .time = 1800, .endTime = 1900, .flags = 1, .text = "Plain"});
    UAs(b, {38});
    return b;  // no tail: the monitor's file ends with the incomplete-recording warning
}

// Two UA samples, one FECG RR record and a tail with totalTime 1000, but no CaseEnd, unlike
// RichContentVersion8.
RecordingFileBuilder SmallRecording() {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    b.Header().StartTime = kStart;
    b.Header().CaseName = "small";
    b.UA(10).UA(11).RR(RecordId::RR_FECG, 300, 400);
    format::FileTailFields tail;
    tail.totalTime = 1000;
    b.Tail(tail);
    return b;
}

}  // namespace vora::testing
