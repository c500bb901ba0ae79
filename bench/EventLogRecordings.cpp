/*
 * Builds the three event-log-heavy recordings declared in the header through the recording file
 * builder. Each starts with Started (header and connection records), adds its own entries, then
 * calls Finish before WriteFile, so the UA and beat stream and the file tail come after the
 * entries and cover the whole duration.
 */
#include "bench/EventLogRecordings.h"

#include <cstdint>

#include "format/EventLog.h"
#include "testing/RecordingFileBuilder.h"

namespace vora::bench {

namespace {

using format::RecordId;
using testing::EventLog2Fields;
using testing::RecordingFileBuilder;
namespace data = testing::event_data;

// 2020-01-01 00:00 UTC as a FILETIME.
constexpr uint64_t kStartFileTime = 132223104000000000ULL;

RecordingFileBuilder Started(uint64_t startFileTime) {
    RecordingFileBuilder b(format::HeaderForm::Newer, 6);
    b.Header().ContentVersion = 10;
    b.Header().StartTime = startFileTime;
    b.Header().CaseName = "case01";
    b.Byte(RecordId::US1Connected, 1).Byte(RecordId::UAConnected, 1);
    return b;
}

// UA at 2 Hz and a beat a second until the end, then the tail.
void Finish(RecordingFileBuilder& b, int32_t durationMs) {
    for (int32_t t = 0; t < durationMs; t += 500) {
        // The UA value cycles through 10 to 49, one step per half second: t = 1500 gives 10 + 3 =
        // 13.
        b.UA(static_cast<uint8_t>(10 + t / 500 % 40));
        // A beat only on whole seconds, so two UA records per beat.
        if (t % 1000 == 0)
            b.RR(RecordId::RR_US1, t, 430);
    }
    format::FileTailFields tail;
    tail.totalTime = static_cast<uint32_t>(durationMs);
    tail.recordedTime = static_cast<uint32_t>(durationMs);
    b.CaseEnd().Tail(tail);
}

}  // namespace

void WriteEvents20000(const std::string& path) {
    RecordingFileBuilder b = Started(kStartFileTime);
    constexpr int kEntries = 20000;
    for (int i = 0; i < kEntries; ++i) {
        EventLog2Fields e;
        // A note, breech, electrode check, unspecified, pause, unspecified, the three ST
        // kinds, baseline missing and two more unspecified.
        constexpr uint16_t kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        e.type = kTypes[i % 12];
        e.serial = static_cast<uint16_t>(i + 1);
        // Spreads the entries over one hour, 180 ms apart, rounded down to half seconds: i = 3
        // gives 540, then 500. The int64_t keeps i * 3600000 from overflowing 32 bits.
        e.time = static_cast<int32_t>(int64_t{i} * 3600000 / kEntries / 500 * 500);
        e.endTime = i % 3 == 0 ? e.time + 1000 : -1;
        // Odd entries are final, and i % 4 == 2 entries are bold; bold ones are even, so never
        // final.
        e.flags = static_cast<uint16_t>((i % 2 == 1 ? format::kFlagFinal : 0) |
                                        (i % 4 == 2 ? format::kFlagBold : 0));
        e.text = "note " + std::to_string(i);
        e.data = {static_cast<uint8_t>(i % 40), 1};
        // Kinds 0, 4 and 9 stay unacknowledged; the rest are acknowledged 10 ms after their time.
        if (e.type != 0 && e.type != 4 && e.type != 9) {
            e.ackMode = 2;
            e.ackTime = e.time + 10;
            e.ackId = "ack" + std::to_string(i);
            e.ackNote = "n";
        }
        b.EventLog2(e);
    }
    Finish(b, 3600000);
    b.WriteFile(path);
}

void WriteEvents60000OldForm(const std::string& path) {
    RecordingFileBuilder b = Started(kStartFileTime);
    constexpr int kEntries = 60000;
    for (int i = 0; i < kEntries; ++i) {
        const auto serial = static_cast<uint16_t>(i);
        // One entry every half second; every fifth carries text, the rest have kind i % 5 and an
        // end time two seconds on.
        const int32_t t = i * 500;
        if (i % 5 == 0)
            b.EventLog1(serial, t, 0, 0, data::Text16("hello"));
        else
            b.EventLog1(serial, t, 0, static_cast<uint16_t>(i % 5), data::EndTime(t + 2000));
    }
    Finish(b, kEntries * 500);
    b.WriteFile(path);
}

void WriteLongWord30(const std::string& path) {
    RecordingFileBuilder b = Started(kStartFileTime);
    for (int i = 0; i < 30; ++i) {
        EventLog2Fields e;
        e.type = 0;
        e.serial = static_cast<uint16_t>(i + 1);
        e.time = 1000 + 100 * i;
        // Each note repeats one letter, cycling A to Z.
        e.text = std::string(60000, static_cast<char>('A' + i % 26));
        b.EventLog2(e);
    }
    Finish(b, 600000);
    b.WriteFile(path);
}

}  // namespace vora::bench
