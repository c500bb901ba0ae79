#include "tools/vora-demo/LabourModel.h"

namespace vora::demo {

namespace {

constexpr int64_t kHourMs = 3600000;

// A smooth bump 0..1000 over [0, length): a rising and falling quadratic.
int Bump(int64_t t, int64_t length) {
    if (t < 0 || t >= length)
        return 0;
    int64_t x = t * 2000 / length - 1000;  // -1000 .. 1000
    return static_cast<int>(1000 - x * x / 1000);
}

// The fetal baseline drifts up 1.5 bpm an hour for four hours and back down over the next
// four, again and again: a recording of any length keeps its baseline near 140 bpm, and the
// first hours are those of the demo in samples/.
int BaselineDriftTenths(int64_t t) {
    constexpr int64_t kRiseHours = 4;
    const int64_t step = t / kHourMs % (2 * kRiseHours);
    return static_cast<int>(step <= kRiseHours ? step : 2 * kRiseHours - step) * 15;
}

}  // namespace

uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Random::Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

int LabourModel::Uterine(int64_t t) const {
    // Contractions grow stronger as labour goes on.
    int peak = 45 + static_cast<int>(t / (kHourMs / 6));
    if (peak > 85)
        peak = 85;
    int64_t phase = t % kContractionPeriodMs;
    return 12 + Bump(phase, kContractionLengthMs) * peak / 1000;
}

int LabourModel::FetalRateTenths(int64_t t) {
    int baseline = 1400 + BaselineDriftTenths(t);
    variability_ += random_.Between(-12, 12);
    if (variability_ > 80)
        variability_ = 80;
    if (variability_ < -80)
        variability_ = -80;
    int64_t phase = t % kContractionPeriodMs;
    int64_t cycle = t / kContractionPeriodMs;
    int change = 0;
    if (cycle % 5 == 2)  // an acceleration between contractions
        change += Bump(phase - 100000, 40000) * 250 / 1000;
    if (t > kHourMs && cycle % 4 == 1)  // late decelerations later in labour
        change -= Bump(phase - 30000, 60000) * 350 / 1000;
    return baseline + variability_ + random_.Between(-25, 25) + change;
}

int LabourModel::MaternalRate(int64_t t) {
    return 82 + Bump(t % kContractionPeriodMs, kContractionLengthMs) * 12 / 1000 +
           random_.Between(-2, 2);
}

int LabourModel::TqrsAt(int64_t t) {
    int tqrs = 6 + random_.Between(-2, 2);
    // A baseline rise in the third hour, episodic rises with the decelerations.
    if (t > 2 * kHourMs && t < 3 * kHourMs)
        tqrs += static_cast<int>((t - 2 * kHourMs) * 10 / kHourMs);
    int64_t cycle = t / kContractionPeriodMs;
    if (t > kHourMs && cycle % 4 == 1)
        tqrs += Bump(t % kContractionPeriodMs - 30000, 60000) * 14 / 1000;
    return tqrs;
}

int LabourModel::BiphasicAt(int64_t t) const {
    int64_t minute = t / 60000;
    if (minute >= 150 && minute < 158)
        return 1 + static_cast<int>((minute - 150) / 3);
    return 0;
}

}  // namespace vora::demo
