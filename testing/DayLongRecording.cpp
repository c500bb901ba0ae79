/*
 * Builds the bytes of a 24-hour recording with RecordingFileBuilder, one second per pass of the
 * loop. Records are appended in time order, and the periodic ones are chosen by the second's
 * remainder.
 */
#include "testing/DayLongRecording.h"

#include "testing/RecordingFileBuilder.h"

namespace vora::testing {

using format::RecordId;

std::vector<uint8_t> DayLongRecording() {
    RecordingFileBuilder b;
    b.Header().FileSource = 8;
    b.Header().SetupInfo = "MONITOR=\"M20\";SPEED=\"1\";HR=\"30-240\";";
    b.Header().CaseName = "CASE24H";
    b.PatientText(RecordId::PatientDataName, "Name Surname");
    b.PatientText(RecordId::PatientDataId, "ID-0001");
    format::VorDataTQRS tqrs{};
    for (size_t i = 0; i < tqrs.complex.size(); ++i) {
        tqrs.complex[i] = static_cast<int16_t>((i * 37) % 400 - 200);
    }
    const int seconds = 24 * 3600;
    int beat = 0;
    uint16_t serial = 0;
    for (int s = 0; s < seconds; ++s) {
        // Two UA values per second, each wrapped into 0..127 by the mask.
        b.UA(static_cast<uint8_t>(s & 0x7F)).UA(static_cast<uint8_t>((s + 1) & 0x7F));
        // `beat` carries over from second to second. Every beat that starts before the second's
        // end is written, 429 ms apart: second 0 gets beats at 0, 429 and 858, and second 1 begins
        // at 1287.
        for (; beat < (s + 1) * 1000; beat += 429) {
            b.RR(RecordId::RR_FECG, beat, 428).RR(RecordId::RR_US1, beat + 5, 430);
        }
        b.Byte(RecordId::HrQuality, 3).Byte(RecordId::US1QBar, 2);
        if (s % 30 == 0) {
            tqrs.tqrs = static_cast<uint8_t>(s / 30);
            b.TQRS(tqrs);
        }
        if (s % 600 == 0) {
            b.Byte(RecordId::FecgConnected, 1).Byte(RecordId::US1Connected, 1);
            b.Byte(RecordId::UAConnected, 1).Byte(RecordId::Saturated, 0);
        }
        if (s % 1800 == 0) {
            b.EventLog2({.type = 1,
                         .serial = ++serial,
                         .time = s * 1000,
                         .endTime = s * 1000 + 60000,
                         .flags = 1,
                         .text = "Check electrode",
                         .ackMode = 1,
                         .ackTime = s * 1000 + 5000,
                         .ackId = "MW",
                         .ackNote = "checked"});
            // Each half hour uses two serial numbers, one for each event-log form.
            b.EventLog1(++serial, s * 1000, 0, 0, event_data::Text16("Position change"));
        }
        // A pause begins at second 3600 of every two hours and ends 60 s later, at 3660.
        if (s % 7200 == 3600)
            b.Pause(1, s * 1000);
        if (s % 7200 == 3660)
            b.Pause(0, s * 1000);
    }
    b.CaseEnd();
    // Both times are in milliseconds: 86400 s gives 86,400,000.
    b.Tail({.version = 2, .totalTime = seconds * 1000u, .recordedTime = seconds * 1000u});
    return b.Bytes();
}

}  // namespace vora::testing
