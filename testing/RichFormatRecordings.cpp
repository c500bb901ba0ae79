// The two rich recordings that reach every record id and the parser's damage handling.
#include "format/LittleEndian.h"
#include "testing/RecordingCatalogue.h"
#include "testing/StateRecordIds.h"

namespace vora::testing {

using format::HeaderForm;
using format::RecordId;
namespace ed = event_data;

namespace {

// Sets every element to start + step * i: Ramp(-150, 1) gives -150, -149, -148 and so on, and
// Ramp(10, -2) gives 10, 8, 6.
format::EcgComplex Ramp(int16_t start, int16_t step) {
    format::EcgComplex c;
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = static_cast<int16_t>(start + step * int(i));
    return c;
}

}  // namespace

RecordingFileBuilder RichEveryRecord() {
    RecordingFileBuilder b(HeaderForm::Newer, 6);
    format::HeaderValues& h = b.Header();
    h.ContentVersion = 10;
    h.CodePage = 1;
    h.FileSource = 8;
    h.SoftwareVersionId = 0x8305;
    h.DspSoftwareVersionId = 0x0201;
    h.DspHardwareVersionId = 0x0103;
    h.CompressionMode = 0;
    h.StartTime = 133100000000000000ull;
    h.EthernetId = 0x0000A1B2C3D4E5F6ull;
    h.SetupInfo = "BED=\"Sala \xE8. 3\";VOR_ANONYMIZER=\"K4N\";";  // c caron in 1250
    h.CaseName = "Dvo\xF8\xE1k-2023";                              // r caron, a acute

    b.Pause(0, 0);  // the state already reported: nothing
    b.UA(12).UA(14).UA(0xFE);
    // The RR records carry 430, 0 and 0xFFFF, which are the lowest and highest 16-bit values
    // beside an ordinary one.
    b.RR(RecordId::RR_FECG, 700, 430)
        .RR(RecordId::RR_US1, 710, 0)
        .RR(RecordId::RR_US2, 720, 0xFFFF);
    format::VorDataTQRS t;
    t.tqrs = 0xF6;
    t.bp = 2;
    t.stOffset = 200;
    t.stSlope = 3;
    t.qrsAmplitude = 0x8001;
    t.complex = Ramp(-150, 1);
    // TQRS writes the structure with its rising ramp, and SingleComplex writes a second, falling
    // ramp on its own.
    b.TQRS(t).SingleComplex(Ramp(10, -2));
    uint8_t v = 0;
    // v starts at 0, so US1QBar gets 0, US2QBar its own id value and Saturated 0 again; of the 28
    // ids, 14 get 0, and the last, RoomId, gets its id value.
    for (RecordId id : kStateRecordIds) {
        b.Byte(id, v);  // flags alternate 0 and a non-zero byte
        v = v == 0 ? static_cast<uint8_t>(+id) : 0;
    }
    b.UA(20);
    b.PatientText(RecordId::PatientDataName, "Anton\xEDn Dvo\xF8\xE1k");
    b.PatientText(RecordId::PatientDataId, "1841-09-08");
    b.PatientText(RecordId::PatientDataOther, "\"quoted\"\\");

    // First form, every type.
    b.EventLog1(1, 1000, 0, 0, ed::Text16("Pozn\xE1mka"));
    b.EventLog1(2, 1100, 2, 1, ed::EndTime(1900));
    b.EventLog1(3, 1200, 1, 2, ed::EndTime(2200));
    b.EventLog1(4, 1300, 0, 3, ed::EndTime(2300));
    b.EventLog1(5, 1400, 0, 4, ed::EndTime(2400));
    b.EventLog1(6, 1500, 0, 5, ed::Bits(0x15));
    b.EventLog1(7, 1600, 0, 6, ed::EndTimeAndBytes(2600, 25, 40));
    b.EventLog1(8, 1700, 0, 7, ed::EndTimeAndBytes(2700, 30, 45));
    b.EventLog1(9, 1800, 0, 8, ed::EndTimeAndBytes(2800, 2, 3));
    b.EventLog1(10, 1900, 0, 9, ed::EndTime(2900));
    b.EventLog1(11, 2000, 0, 10, ed::EndTime(3000));  // not reported
    // Type 12 closes the run of types 1 to 12 and carries 255 in the fourth argument, where the
    // others count from 0 to 10.
    b.EventLog1(12, 2100, 0, 255, ed::Text8("V\xFDstraha"));

    // Second form with the acknowledgement block, every type.
    auto e2 = [&](uint16_t type, uint16_t serial, uint16_t flags, std::string text,
                  std::vector<uint8_t> data = {}) {
        // Every field is derived from serial: for 21 the times are 3021 and 4021, ackMode is 0,
        // ackTime is 5021, ackId is set and ackNote is "ok" because 21 % 4 is 1; for 20, ackMode
        // is 2, ackTime is 0, and the id and note are empty.
        EventLog2Fields e;
        e.type = type;
        e.serial = serial;
        e.time = 3000 + serial;
        e.endTime = 4000 + serial;
        e.flags = flags;
        e.text = std::move(text);
        e.data = std::move(data);
        e.ackMode = static_cast<uint8_t>(serial % 3);
        e.ackTime = serial % 2 ? 5000 + serial : 0;
        e.ackId = serial % 2 ? "Dr. \x8A" : "";
        e.ackNote = serial % 4 == 1 ? "ok" : "";
        b.EventLog2(e);
    };
    e2(0, 20, 1, "user note");
    e2(1, 21, 0, "breech");
    e2(2, 22, 1, "");
    e2(3, 23, 1, "no variability");
    e2(4, 24, 0, "pause");
    e2(5, 25, 1, "transducers");
    // This baseline entry carries three data bytes, one more than the entries of types 7 and 8.
    e2(6, 26, 1, "baseline", {25, 40, 99});
    e2(7, 27, 0, "episodic", {30, 45});
    e2(8, 28, 1, "biphasic", {7, 7});
    e2(9, 29, 1, "missing");
    e2(20, 30, 0x0009, "bold final");
    e2(255, 31, 0x0008, "bold preliminary");

    // Pause and saturation interleave: the pause starts at 4000, saturation turns on, a second
    // pause-on comes at 4500 with no off between them, and later both turn off.
    b.UA(30).Pause(1, 4000).Byte(RecordId::Saturated, 1).Pause(1, 4500).UA(31);
    b.Pause(0, 6000).Byte(RecordId::Saturated, 0);
    b.VsmMHR(0x8078).VsmTemp(1, 986, 2).Byte(RecordId::VsmSpO2, 97);
    b.VsmNIBP(80, 120, 0xFFFF, 93).MHRDisplay(82, 0xEE);
    b.Fixed(RecordId::VsmSpO2Ex, std::vector<uint8_t>{1, 2, 3});
    b.Byte(RecordId::VsmNIBPStatus, 4).Byte(RecordId::VsmPoxGain, 5).Byte(RecordId::STBlocked, 6);
    b.Custom(std::vector<uint8_t>{0x01, 0x02, 0xFF});
    // Here CaseEnd comes before the tail, whose totalTime of 3500 differs from its recordedTime of
    // 2500.
    b.CaseEnd(0x55);
    b.Tail({.version = 2, .totalTime = 3500, .recordedTime = 2500});
    return b;
}

RecordingFileBuilder RichDamagedOlderForm() {
    RecordingFileBuilder b(HeaderForm::Older, 4);
    format::HeaderValues& h = b.Header();
    h.ContentVersion = 9;
    h.CodePage = 0;
    h.FileSource = 8;
    h.SoftwareVersionId = 0x0412;
    h.DspSoftwareVersionId = 0x8101;
    h.DspHardwareVersionId = 0x81C0;  // revision byte 0: no letter
    h.CompressionMode = 1;
    h.StartTime = 0;  // cannot be converted: DATE 0
    h.SetupInfo = "BED=\"3\";";
    h.CaseName = "";

    b.UA(1).PatientText(RecordId::PatientDataName, "").PatientText(RecordId::PatientDataId, "7");
    // One EventLog2Fields is reused, so each later entry keeps every field not set again: serial
    // 42 still has time 100, end time 200, flags 1 and the same text.
    EventLog2Fields e;
    e.type = 1;
    e.serial = 40;
    e.time = 100;
    e.endTime = 200;
    e.flags = 1;
    e.text = "no ack below version 10";
    b.EventLog2(e);
    e.type = 6;
    e.serial = 41;
    e.data = {1};  // too short for its type
    b.EventLog2(e);
    e.type = 3;
    e.serial = 42;
    e.data = {};
    b.EventLog2(e);
    e.withAcknowledgement = true;  // a block the content version does not know: ignored
    e.serial = 43;
    b.EventLog2(e);
    // A second-form entry whose text length runs past the record.
    std::vector<uint8_t> bad;
    // The entry is written by hand: the U16 50 declares the text length, but only the five bytes
    // of "short" follow it.
    format::ByteWriter(bad).U16(0).U16(44).S32(300).S32(400).U16(1).U16(50).Bytes("short");
    b.Prefixed(RecordId::Eventlog2, bad);
    // First-form entries: too short for the fixed fields, and for its type.
    b.Prefixed(RecordId::Eventlog, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    b.EventLog1(45, 500, 0, 1, std::vector<uint8_t>{1, 2});
    b.UA(2).Pause(1, 1500).UA(3);
    // Raw writes the three bytes as they stand, with no record framing, and a single UA record
    // follows them at the end of the file.
    b.Raw(std::vector<uint8_t>{0x04, 0x01, 0x01});  // 0x04 is no record id
    b.UA(4);
    return b;
}

}  // namespace vora::testing
