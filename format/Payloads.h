#pragma once
// Decoded payloads of the records whose payload has more than one field. The one-byte
// records need no structure: their payload byte is the value. Decoders take a pointer to
// exactly the record's fixed payload size (RuleOf(id).size) bytes.
#include <array>
#include <cstdint>

#include "format/LittleEndian.h"

namespace vora::format {

inline constexpr size_t kComplexSamples = 300;
using EcgComplex = std::array<int16_t, kComplexSamples>;

// 0x03, 0x05, 0x07: a beat-to-beat interval with its own time.
struct VorDataRR {
    int32_t time = 0;
    uint16_t rr = 0;  // ms; 0 means no interval
};

// 0x08: T/QRS analysis and the averaged complex.
struct VorDataTQRS {
    uint8_t tqrs = 0;  // hundredths, stored as a signed byte
    uint8_t bp = 0;
    uint8_t stOffset = 0;
    uint8_t stSlope = 0;
    uint16_t qrsAmplitude = 0;
    EcgComplex complex{};
};

// 0x91
struct VorDataVsmTemp {
    uint8_t fahrenheit = 0;
    uint16_t temp = 0;
    uint8_t calibrated = 0;
};

// 0x93
struct VorDataVsmNIBP {
    uint16_t pulse = 0;
    uint16_t systolic = 0;
    uint16_t diastolic = 0;
    uint16_t mean = 0;
};

// 0xFE
struct VorDataPause {
    uint8_t state = 0;
    int32_t time = 0;
};

inline VorDataRR DecodeRR(const uint8_t* p) {
    return {LoadS32(p), LoadU16(p + 4)};
}

inline void DecodeComplex(const uint8_t* p, EcgComplex& out) {
    for (size_t i = 0; i < kComplexSamples; ++i)
        out[i] = LoadS16(p + 2 * i);
}

inline void DecodeTQRS(const uint8_t* p, VorDataTQRS& out) {
    out.tqrs = p[0];
    out.bp = p[1];
    out.stOffset = p[2];
    out.stSlope = p[3];
    out.qrsAmplitude = LoadU16(p + 4);
    DecodeComplex(p + 6, out.complex);
}

inline VorDataVsmTemp DecodeVsmTemp(const uint8_t* p) {
    return {p[0], LoadU16(p + 1), p[3]};
}

inline VorDataVsmNIBP DecodeVsmNIBP(const uint8_t* p) {
    return {LoadU16(p), LoadU16(p + 2), LoadU16(p + 4), LoadU16(p + 6)};
}

inline VorDataPause DecodePause(const uint8_t* p) {
    return {p[0], LoadS32(p + 1)};
}

}  // namespace vora::format
