/*
 * Generates the demo recording into a RecordingFileBuilder. It writes a header and patient fields
 * first. It then makes one pass over the duration in 500 ms steps, writing uterine activity, both
 * beat streams, maternal rate, quality bars, averaged complexes and the hour's events. It ends
 * with the case end and tail. The LabourModel and Complex draw from one Random, so the values
 * written depend on the exact order and number of calls in the loop: moving or skipping a draw
 * changes everything after it. HourlyEvents keeps one serial counter for the whole recording, so
 * serials rise in time order.
 */
#include "tools/vora-demo/DemoRecording.h"

#include "tools/vora-demo/LabourModel.h"

namespace vora::demo {

namespace {

using format::RecordId;
using vora::testing::EventLog2Fields;
using vora::testing::RecordingFileBuilder;

constexpr int64_t kHourMs = 3600000;
// 2026-03-14 08:30:00, the monitor's local time.
constexpr uint64_t kStartFileTime = 134179506000000000ULL;

// An averaged complex: P wave, QRS and a T wave whose height is tqrs hundredths of the R wave;
// a biphasic ST segment dips below the baseline before the T wave.
format::VorDataTQRS Complex(int tqrs, int bp, Random& noise) {
    format::VorDataTQRS c;
    c.tqrs = static_cast<uint8_t>(static_cast<int8_t>(tqrs));
    c.bp = static_cast<uint8_t>(bp);
    // ST offset and slope sit around 128; the slope grows by 4 per biphasic grade, so grade 2
    // gives 136.
    c.stOffset = static_cast<uint8_t>(128 + noise.Between(-3, 3));
    c.stSlope = static_cast<uint8_t>(128 + bp * 4);
    const int r = 700 + noise.Between(-20, 20);
    c.qrsAmplitude = static_cast<uint16_t>(r);
    // Each wave is a parabola of the given height at centre, zero at centre ± half and beyond:
    // with half 6, a sample 3 from the centre gets height × (36 − 9) / 36, three quarters of it.
    auto bump = [](int i, int centre, int half, int height) {
        int d = i - centre;
        return d <= -half || d >= half ? 0 : height * (half * half - d * d) / (half * half);
    };
    // 300 samples: P at 50; Q, R and S at 95, 102 and 110; the ST dip at 140, deepening by 25 per
    // grade; and T at 190, scaled to tqrs hundredths of R.
    for (int i = 0; i < 300; ++i) {
        int v = bump(i, 50, 15, 60);                                            // P
        v += bump(i, 95, 4, -90) + bump(i, 102, 6, r) + bump(i, 110, 4, -160);  // QRS
        v += bump(i, 140, 12, -bp * 25);                                        // biphasic ST
        v += bump(i, 190, 30, r * tqrs / 100);                                  // T
        c.complex[i] = static_cast<int16_t>(v + noise.Between(-4, 4));
    }
    return c;
}

void StEvent(RecordingFileBuilder& b, uint16_t type, uint16_t serial, int32_t time, int32_t length,
             uint8_t b1, uint8_t b2, const char* text, bool acknowledged) {
    EventLog2Fields e;
    e.type = type;
    e.serial = serial;
    e.time = time;
    e.endTime = time + length;
    e.flags = 1;
    e.text = text;
    e.data = {b1, b2};
    // Acknowledged events are marked 45 s after the event ends, with the same initials and note
    // each time.
    if (acknowledged) {
        e.ackMode = 2;
        e.ackTime = time + length + 45000;
        e.ackId = "MW";
        e.ackNote = "Reviewed, CTG reassuring";
    }
    b.EventLog2(e);
}

// The event log and connection changes of one hour, at offsets into it.
class HourlyEvents {
  public:
    HourlyEvents(RecordingFileBuilder& b) : b_(b) {}

    // Called for every 500 ms step. Each branch tests the offset into the hour for exact equality,
    // and every offset here is a multiple of 500, so each fires at most once per hour. Serial() is
    // called only when an event is written, so serials have no gaps.
    void At(int64_t hourStart, int64_t t, int64_t hour) {
        int64_t offset = t - hourStart;
        auto due = [&](int64_t at) { return offset == at; };
        if (due(600000)) {
            EventLog2Fields e;
            e.type = 0, e.serial = Serial(), e.time = int32_t(t), e.flags = 1;
            e.text = hour == 0 ? "Admitted, membranes intact" : "Position changed to left side";
            b_.EventLog2(e);
        }
        if (due(900000) && hour >= 1)
            StEvent(b_, 7, Serial(), int32_t(t), 240000, 6, 24, "Episodic T/QRS rise", true);
        if (due(1500000))
            b_.Byte(RecordId::EventMarkerPressed, 1).Byte(RecordId::EventMarkerPressed, 0);
        if (due(1800000) && hour == 2)
            StEvent(b_, 6, Serial(), int32_t(t), 900000, 6, 16, "Baseline T/QRS rise", false);
        if (due(2400000) && hour % 3 == 2)
            StEvent(b_, 8, Serial(), int32_t(t), 360000, 0, 0, "Biphasic ST", true);
        // The scalp electrode comes loose for 40 s.
        if (due(2700000)) {
            b_.Byte(RecordId::FecgConnected, 0);
            EventLog2Fields e;
            e.type = 2, e.serial = Serial(), e.time = int32_t(t), e.endTime = int32_t(t + 40000);
            e.flags = 1, e.text = "Check electrode";
            b_.EventLog2(e);
        }
        if (due(2740000))
            b_.Byte(RecordId::FecgConnected, 1);
        if (due(3000000) && hour == 1)
            b_.Byte(RecordId::UAConnected, 3);  // IUP catheter replaces the TOCO transducer
    }

  private:
    uint16_t Serial() { return ++serial_; }

    RecordingFileBuilder& b_;
    uint16_t serial_ = 0;
};

}  // namespace

RecordingFileBuilder BuildDemoRecording(const DemoOptions& options) {
    RecordingFileBuilder b(format::HeaderForm::Newer, 6);
    format::HeaderValues& h = b.Header();
    h.ContentVersion = 10;
    h.FileSource = 8;
    h.SoftwareVersionId = 0x8305;  // K3E
    h.DspSoftwareVersionId = 0x8203;
    h.DspHardwareVersionId = 0x0102;
    h.StartTime = kStartFileTime;
    h.EthernetId = 0x00000050C2A1B2C3ULL;
    h.SetupInfo = "Paper Speed=*\"1\";Alarm Limits=\"110-160\";Unit Label=\"Delivery \"\"B\"\"\"";
    h.CaseName = "DEMO-2026-0314";

    LabourModel model(options.seed);
    Random& noise = model.Noise();
    HourlyEvents events(b);

    b.Byte(RecordId::FecgConnected, 1).Byte(RecordId::US1Connected, 1);
    b.Byte(RecordId::UAConnected, 1).Byte(RecordId::VitalsignsMonitorConnected, 1);
    b.Byte(RecordId::EventMarkerConnected, 1).Byte(RecordId::RoomId, 4);
    b.PatientText(RecordId::PatientDataName, "Example, Anna");
    b.PatientText(RecordId::PatientDataId, "DEMO-000123");
    b.PatientText(RecordId::PatientDataOther, "G2 P1, 39+4 weeks");

    // A 15-minute pause (the mother walks) in the second hour; no beats are recorded.
    const int64_t pauseStart = options.durationMs > 2 * kHourMs ? kHourMs + 1200000 : -1;
    const int64_t pauseEnd = pauseStart + 900000;

    int64_t nextFecg = 300, nextUs = 450;
    // t advances by 500 ms, so UA is written at 2 Hz, and each step covers the window [t, t +
    // 500).
    for (int64_t t = 0; t < options.durationMs; t += 500) {
        const bool paused = t >= pauseStart && t < pauseEnd;
        if (t == pauseStart)
            b.Pause(1, int32_t(t));
        if (t == pauseEnd)
            b.Pause(0, int32_t(t));
        b.UA(paused ? 0xFF : static_cast<uint8_t>(model.Uterine(t) + noise.Between(-1, 1)));
        // The beats of this half second, from both channels.
        while (nextFecg < t + 500 || nextUs < t + 500) {
            const bool fecg = nextFecg <= nextUs;
            int64_t& next = fecg ? nextFecg : nextUs;
            int rate = model.FetalRateTenths(next);
            auto rr = static_cast<uint16_t>(600000 / rate);
            if (!paused)
                b.RR(fecg ? RecordId::RR_FECG : RecordId::RR_US1, int32_t(next), rr);
            next += rr + (fecg ? 0 : noise.Between(-3, 3));
        }
        if (t % 1000 == 0 && !paused)
            b.VsmMHR(static_cast<uint16_t>(model.MaternalRate(t)));
        if (t % 5000 == 0) {
            b.Byte(RecordId::US1QBar, static_cast<uint8_t>(paused ? 0 : 3));
            b.Byte(RecordId::FecgQBar, static_cast<uint8_t>(paused ? 0 : 2 + noise.Between(0, 1)));
            b.MHRDisplay(static_cast<uint8_t>(model.MaternalRate(t)));
        }
        if (t % 30000 == 0 && !paused)
            b.TQRS(Complex(model.TqrsAt(t), model.BiphasicAt(t), noise));
        const int64_t hourStart = t / kHourMs * kHourMs;
        events.At(hourStart, t, t / kHourMs);
    }

    format::FileTailFields tail;
    tail.totalTime = static_cast<uint32_t>(options.durationMs);
    tail.patientName = "Example, Anna";
    tail.patientId = "DEMO-000123";
    tail.recordedTime = static_cast<uint32_t>(options.durationMs);
    // The tail is found from the end of the file, so nothing may follow it.
    b.CaseEnd().Tail(tail);
    return b;
}

}  // namespace vora::demo
