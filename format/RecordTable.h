#pragma once
// The record table of a recording file: after the header, the file is a sequence of
// records, each a one-byte id followed by a payload that is either of a fixed size or
// starts with its own length. The parser and the anonymizer's reader both take every
// payload rule from this one table.
#include <array>
#include <cstddef>
#include <cstdint>

// The records, listed once, in ascending id order: X(name, id, payload, size, structure,
// report). `payload` and `size` are the payload rule (`size` is the fixed payload size, 0 for
// a length-prefixed record) and `structure` names the record's structure. `report` is how the
// parser reports the record: Flag(event) and Byte(event) fire the parser event `event` with
// the recording time and the first payload byte (as a flag or as it stands), Own(handler)
// hands the record to the parser's own code for its kind, and an Unreported record is read
// and passed over.
// clang-format off
#define VORA_RECORDS(X) \
    X(UA, 0x01, Fixed, 1, VorDataUA, Own(UA))                                                     \
    X(RR_FECG, 0x03, Fixed, 6, VorDataRR_FECG, Own(RR))                                           \
    X(RR_US1, 0x05, Fixed, 6, VorDataRR_US1, Own(RR))                                             \
    X(RR_US2, 0x07, Fixed, 6, VorDataRR_US2, Own(RR))                                             \
    X(TQRS, 0x08, Fixed, 606, VorDataTQRS, Own(TQRS))                                             \
    X(SingleComplex, 0x09, Fixed, 600, VorDataSingleComplex, Own(SingleComplex))                  \
    X(US1QBar, 0x10, Fixed, 1, VorDataUS1QBar, Byte(VorUS1QBar))                                  \
    X(US2QBar, 0x11, Fixed, 1, VorDataUS2QBar, Byte(VorUS2QBar))                                  \
    X(Saturated, 0x12, Fixed, 1, VorDataSaturated, Flag(VorSaturated))                            \
    X(HighScalpLevel, 0x13, Fixed, 1, VorDataHighScalpLevel, Flag(VorHighScalpLevel))             \
    X(HighSkinLevel, 0x14, Fixed, 1, VorDataHighSkinLevel, Flag(VorHighSkinLevel))                \
    X(LowLevel, 0x15, Fixed, 1, VorDataLowLevel, Flag(VorLowLevel))                               \
    X(LowQRS, 0x16, Fixed, 1, VorDataLowQRS, Flag(VorLowQRS))                                     \
    X(HighP, 0x17, Fixed, 1, VorDataHighP, Flag(VorHighP))                                        \
    X(NoVariability, 0x18, Fixed, 1, VorDataNoVariability, Flag(VorNoVariability))                \
    X(EcgPoints, 0x19, Fixed, 1, VorDataEcgPoints, Byte(VorEcgPoints))                            \
    X(PvrCounter, 0x1A, Fixed, 1, VorDataPvrCounter, Byte(VorPvrCounter))                         \
    X(HrQuality, 0x1B, Fixed, 1, VorDataHrQuality, Byte(VorHrQuality))                            \
    X(EcgQuality, 0x1C, Fixed, 1, VorDataEcgQuality, Byte(VorEcgQuality))                         \
    X(CentrePointR, 0x1D, Fixed, 1, VorDataCentrePointR, Flag(VorCentrePointR))                   \
    X(IUP, 0x1E, Fixed, 1, VorDataIUP, Flag(VorIUP))                                              \
    X(Breech, 0x1F, Fixed, 1, VorDataBreech, Flag(VorBreech))                                     \
    X(TNS, 0x20, Fixed, 1, VorDataTNS, Flag(VorTNS))                                              \
    X(FecgQBar, 0x21, Fixed, 1, VorDataFecgQBar, Byte(VorFecgQBar))                               \
    X(FecgConnected, 0x40, Fixed, 1, VorDataFecgConnected, Byte(VorFecgConnected))                \
    X(US1Connected, 0x41, Fixed, 1, VorDataUS1Connected, Byte(VorUS1Connected))                   \
    X(US2Connected, 0x42, Fixed, 1, VorDataUS2Connected, Byte(VorUS2Connected))                   \
    X(UAConnected, 0x43, Fixed, 1, VorDataUAConnected, Byte(VorUAConnected))                      \
    X(AECG, 0x44, Fixed, 1, VorDataAECG, Flag(VorAECG))                                           \
    X(TelemetryMode, 0x45, Fixed, 1, VorDataTelemetryMode, Flag(VorTelemetryConnected))           \
    X(PatientDataName, 0x60, U8Length, 0, VorDataPatientDataName, Own(PatientText))               \
    X(PatientDataId, 0x61, U8Length, 0, VorDataPatientDataId, Own(PatientText))                   \
    X(PatientDataOther, 0x62, U8Length, 0, VorDataPatientDataOther, Own(PatientText))             \
    X(EventMarkerConnected, 0x70, Fixed, 1,                                                       \
      VorDataEventMarkerConnected, Flag(VorEventMarkerConnected))                                 \
    X(EventMarkerPressed, 0x71, Fixed, 1, VorDataEventMarkerPressed, Flag(VorEventMarkerPressed)) \
    X(VitalsignsMonitorConnected, 0x72, Fixed, 1,                                                 \
      VorDataVitalsignsMonitorConnected, Flag(VorVitalsignsMonitorConnected))                     \
    X(RoomId, 0x73, Fixed, 1, VorDataRoomId, Byte(VorRoomId))                                     \
    X(Eventlog, 0x80, U16Length, 0, VorDataPatientDataEventlog, Own(EventLog))                    \
    X(Eventlog2, 0x81, U16Length, 0, VorDataPatientDataEventlog2, Own(EventLog))                  \
    X(VsmMHR, 0x90, Fixed, 2, VorDataVsmMHR, Own(VsmMHR))                                         \
    X(VsmTemp, 0x91, Fixed, 4, VorDataVsmTemp, Own(VsmTemp))                                      \
    X(VsmSpO2, 0x92, Fixed, 1, VorDataVsmSpO2, Byte(VorVSMSPO2))                                  \
    X(VsmNIBP, 0x93, Fixed, 8, VorDataVsmNIBP, Own(VsmNIBP))                                      \
    X(MHRDisplay, 0x94, Fixed, 2, VorDataMHRDisplay, Byte(VorVSMMHRDisplay))                      \
    X(VsmSpO2Ex, 0x95, Fixed, 3, VorDataVsmSpO2Ex, Unreported)                                    \
    X(VsmNIBPStatus, 0x96, Fixed, 1, VorDataVsmNIBPStatus, Unreported)                            \
    X(VsmPoxGain, 0x97, Fixed, 1, VorDataVsmPoxGain, Unreported)                                  \
    X(STBlocked, 0x98, Fixed, 1, VorDataSTBlocked, Unreported)                                    \
    X(Custom, 0xF0, U16Length, 0, VorDataCustom, Unreported)                                      \
    X(Tail, 0xFD, U16Length, 0, VorDataTail, Own(Tail))                                           \
    X(Pause, 0xFE, Fixed, 5, VorDataPause, Own(Pause))                                            \
    X(CaseEnd, 0xFF, Fixed, 1, VorDataCaseEnd, Own(CaseEnd))
// clang-format on

namespace vora::format {

enum class RecordId : uint8_t {
#define VORA_RECORD_ID(name, id, payload, size, structure, report) name = id,
    VORA_RECORDS(VORA_RECORD_ID)
#undef VORA_RECORD_ID
};

constexpr uint8_t operator+(RecordId id) {
    return static_cast<uint8_t>(id);
}

enum class PayloadKind : uint8_t {
    Invalid,    // not a record id
    Fixed,      // `size` payload bytes
    U8Length,   // a u8 count n, then n bytes
    U16Length,  // a u16 count n, then n bytes
};

struct RecordRule {
    PayloadKind kind = PayloadKind::Invalid;
    uint16_t size = 0;           // the fixed payload size; 0 for length-prefixed records
    const char* name = nullptr;  // the record structure's name, for diagnostics and traces
};

namespace detail {
struct RecordEntry {
    RecordId id;
    PayloadKind kind;
    uint16_t size;
    const char* name;
};
inline constexpr RecordEntry kRecordEntries[] = {
#define VORA_RECORD_ENTRY(name, id, payload, size, structure, report) \
    {RecordId::name, PayloadKind::payload, size, #structure},
    VORA_RECORDS(VORA_RECORD_ENTRY)
#undef VORA_RECORD_ENTRY
};

constexpr std::array<RecordRule, 256> MakeRecordRules() {
    std::array<RecordRule, 256> rules{};
    for (const RecordEntry& e : kRecordEntries)
        rules[+e.id] = RecordRule{e.kind, e.size, e.name};
    return rules;
}
inline constexpr std::array<RecordRule, 256> kRecordRules = MakeRecordRules();

// Each id once, in ascending order: a repeated id would silently take the other's rule.
constexpr bool IdsAscend() {
    for (size_t i = 1; i < std::size(kRecordEntries); ++i) {
        if (+kRecordEntries[i - 1].id >= +kRecordEntries[i].id)
            return false;
    }
    return true;
}
static_assert(IdsAscend());

constexpr std::array<RecordId, std::size(kRecordEntries)> MakeRecordIds() {
    std::array<RecordId, std::size(kRecordEntries)> ids{};
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = kRecordEntries[i].id;
    return ids;
}
}  // namespace detail

// Every record id of the format, in ascending order.
inline constexpr auto kRecordIds = detail::MakeRecordIds();
static_assert(kRecordIds.size() == 52);

constexpr const RecordRule& RuleOf(uint8_t id) {
    return detail::kRecordRules[id];
}
constexpr const RecordRule& RuleOf(RecordId id) {
    return RuleOf(+id);
}
constexpr bool IsRecordId(uint8_t id) {
    return RuleOf(id).kind != PayloadKind::Invalid;
}

// Width of the length prefix of a length-prefixed record (0 for a fixed one).
constexpr size_t PrefixWidth(PayloadKind kind) {
    return kind == PayloadKind::U8Length ? 1 : kind == PayloadKind::U16Length ? 2 : 0;
}

// The largest record the format allows: id, u16 length, 65535 bytes.
inline constexpr size_t kMaxRecordSize = 1 + 2 + 0xFFFF;

}  // namespace vora::format
