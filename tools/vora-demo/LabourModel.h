#pragma once
// A deterministic model of a labour, sample by sample: contractions every few minutes, a
// fetal heart rate with beat-to-beat variability, accelerations and decelerations that
// follow the contractions, and a maternal heart rate. Only integer arithmetic and a
// fixed pseudo-random generator, so the same seed gives the same recording everywhere.
#include <cstdint>

namespace vora::demo {

// splitmix64: fixed, portable, good enough for plausible noise.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in [lo, hi].
    int Between(int lo, int hi);

  private:
    uint64_t state_;
};

class LabourModel {
  public:
    explicit LabourModel(uint64_t seed) : random_(seed) {}

    // Uterine pressure (0..100) at time t ms.
    int Uterine(int64_t t) const;
    // Fetal heart rate in tenths of a beat per minute at time t, with variability.
    int FetalRateTenths(int64_t t);
    // Maternal heart rate at time t.
    int MaternalRate(int64_t t);
    // Minutes into the recording at which T/QRS is raised and by how much (hundredths).
    int TqrsAt(int64_t t);
    // Biphasic grade 0..3 at time t.
    int BiphasicAt(int64_t t) const;

    Random& Noise() { return random_; }

  private:
    Random random_;
    int variability_ = 0;  // slowly wandering offset, tenths of bpm
};

// Contraction period and length.
inline constexpr int64_t kContractionPeriodMs = 180000;
inline constexpr int64_t kContractionLengthMs = 70000;

}  // namespace vora::demo
