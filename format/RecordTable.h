#pragma once
// The record table of a recording file: after the header, the file is a sequence of
// records, each a one-byte id followed by a payload that is either of a fixed size or
// starts with its own length. The parser and the anonymizer's reader both take every
// payload rule from this one table.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vora::format {

enum class RecordId : uint8_t {
    UA = 0x01,
    RR_FECG = 0x03,
    RR_US1 = 0x05,
    RR_US2 = 0x07,
    TQRS = 0x08,
    SingleComplex = 0x09,
    US1QBar = 0x10,
    US2QBar = 0x11,
    Saturated = 0x12,
    HighScalpLevel = 0x13,
    HighSkinLevel = 0x14,
    LowLevel = 0x15,
    LowQRS = 0x16,
    HighP = 0x17,
    NoVariability = 0x18,
    EcgPoints = 0x19,
    PvrCounter = 0x1A,
    HrQuality = 0x1B,
    EcgQuality = 0x1C,
    CentrePointR = 0x1D,
    IUP = 0x1E,
    Breech = 0x1F,
    TNS = 0x20,
    FecgQBar = 0x21,
    FecgConnected = 0x40,
    US1Connected = 0x41,
    US2Connected = 0x42,
    UAConnected = 0x43,
    AECG = 0x44,
    TelemetryMode = 0x45,
    PatientDataName = 0x60,
    PatientDataId = 0x61,
    PatientDataOther = 0x62,
    EventMarkerConnected = 0x70,
    EventMarkerPressed = 0x71,
    VitalsignsMonitorConnected = 0x72,
    RoomId = 0x73,
    Eventlog = 0x80,
    Eventlog2 = 0x81,
    VsmMHR = 0x90,
    VsmTemp = 0x91,
    VsmSpO2 = 0x92,
    VsmNIBP = 0x93,
    MHRDisplay = 0x94,
    VsmSpO2Ex = 0x95,
    VsmNIBPStatus = 0x96,
    VsmPoxGain = 0x97,
    STBlocked = 0x98,
    Custom = 0xF0,
    Tail = 0xFD,
    Pause = 0xFE,
    CaseEnd = 0xFF,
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
    {RecordId::UA, PayloadKind::Fixed, 1, "VorDataUA"},
    {RecordId::RR_FECG, PayloadKind::Fixed, 6, "VorDataRR_FECG"},
    {RecordId::RR_US1, PayloadKind::Fixed, 6, "VorDataRR_US1"},
    {RecordId::RR_US2, PayloadKind::Fixed, 6, "VorDataRR_US2"},
    {RecordId::TQRS, PayloadKind::Fixed, 606, "VorDataTQRS"},
    {RecordId::SingleComplex, PayloadKind::Fixed, 600, "VorDataSingleComplex"},
    {RecordId::US1QBar, PayloadKind::Fixed, 1, "VorDataUS1QBar"},
    {RecordId::US2QBar, PayloadKind::Fixed, 1, "VorDataUS2QBar"},
    {RecordId::Saturated, PayloadKind::Fixed, 1, "VorDataSaturated"},
    {RecordId::HighScalpLevel, PayloadKind::Fixed, 1, "VorDataHighScalpLevel"},
    {RecordId::HighSkinLevel, PayloadKind::Fixed, 1, "VorDataHighSkinLevel"},
    {RecordId::LowLevel, PayloadKind::Fixed, 1, "VorDataLowLevel"},
    {RecordId::LowQRS, PayloadKind::Fixed, 1, "VorDataLowQRS"},
    {RecordId::HighP, PayloadKind::Fixed, 1, "VorDataHighP"},
    {RecordId::NoVariability, PayloadKind::Fixed, 1, "VorDataNoVariability"},
    {RecordId::EcgPoints, PayloadKind::Fixed, 1, "VorDataEcgPoints"},
    {RecordId::PvrCounter, PayloadKind::Fixed, 1, "VorDataPvrCounter"},
    {RecordId::HrQuality, PayloadKind::Fixed, 1, "VorDataHrQuality"},
    {RecordId::EcgQuality, PayloadKind::Fixed, 1, "VorDataEcgQuality"},
    {RecordId::CentrePointR, PayloadKind::Fixed, 1, "VorDataCentrePointR"},
    {RecordId::IUP, PayloadKind::Fixed, 1, "VorDataIUP"},
    {RecordId::Breech, PayloadKind::Fixed, 1, "VorDataBreech"},
    {RecordId::TNS, PayloadKind::Fixed, 1, "VorDataTNS"},
    {RecordId::FecgQBar, PayloadKind::Fixed, 1, "VorDataFecgQBar"},
    {RecordId::FecgConnected, PayloadKind::Fixed, 1, "VorDataFecgConnected"},
    {RecordId::US1Connected, PayloadKind::Fixed, 1, "VorDataUS1Connected"},
    {RecordId::US2Connected, PayloadKind::Fixed, 1, "VorDataUS2Connected"},
    {RecordId::UAConnected, PayloadKind::Fixed, 1, "VorDataUAConnected"},
    {RecordId::AECG, PayloadKind::Fixed, 1, "VorDataAECG"},
    {RecordId::TelemetryMode, PayloadKind::Fixed, 1, "VorDataTelemetryMode"},
    {RecordId::PatientDataName, PayloadKind::U8Length, 0, "VorDataPatientDataName"},
    {RecordId::PatientDataId, PayloadKind::U8Length, 0, "VorDataPatientDataId"},
    {RecordId::PatientDataOther, PayloadKind::U8Length, 0, "VorDataPatientDataOther"},
    {RecordId::EventMarkerConnected, PayloadKind::Fixed, 1, "VorDataEventMarkerConnected"},
    {RecordId::EventMarkerPressed, PayloadKind::Fixed, 1, "VorDataEventMarkerPressed"},
    {RecordId::VitalsignsMonitorConnected, PayloadKind::Fixed, 1,
     "VorDataVitalsignsMonitorConnected"},
    {RecordId::RoomId, PayloadKind::Fixed, 1, "VorDataRoomId"},
    {RecordId::Eventlog, PayloadKind::U16Length, 0, "VorDataPatientDataEventlog"},
    {RecordId::Eventlog2, PayloadKind::U16Length, 0, "VorDataPatientDataEventlog2"},
    {RecordId::VsmMHR, PayloadKind::Fixed, 2, "VorDataVsmMHR"},
    {RecordId::VsmTemp, PayloadKind::Fixed, 4, "VorDataVsmTemp"},
    {RecordId::VsmSpO2, PayloadKind::Fixed, 1, "VorDataVsmSpO2"},
    {RecordId::VsmNIBP, PayloadKind::Fixed, 8, "VorDataVsmNIBP"},
    {RecordId::MHRDisplay, PayloadKind::Fixed, 2, "VorDataMHRDisplay"},
    {RecordId::VsmSpO2Ex, PayloadKind::Fixed, 3, "VorDataVsmSpO2Ex"},
    {RecordId::VsmNIBPStatus, PayloadKind::Fixed, 1, "VorDataVsmNIBPStatus"},
    {RecordId::VsmPoxGain, PayloadKind::Fixed, 1, "VorDataVsmPoxGain"},
    {RecordId::STBlocked, PayloadKind::Fixed, 1, "VorDataSTBlocked"},
    {RecordId::Custom, PayloadKind::U16Length, 0, "VorDataCustom"},
    {RecordId::Tail, PayloadKind::U16Length, 0, "VorDataTail"},
    {RecordId::Pause, PayloadKind::Fixed, 5, "VorDataPause"},
    {RecordId::CaseEnd, PayloadKind::Fixed, 1, "VorDataCaseEnd"},
};

constexpr std::array<RecordRule, 256> MakeRecordRules() {
    std::array<RecordRule, 256> rules{};
    for (const RecordEntry& e : kRecordEntries)
        rules[+e.id] = RecordRule{e.kind, e.size, e.name};
    return rules;
}
inline constexpr std::array<RecordRule, 256> kRecordRules = MakeRecordRules();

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
