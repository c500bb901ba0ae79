/*
 * Gathers the 28 one-byte state and connection ids, from US1QBar to RoomId, in one constant array.
 * RichEveryRecord walks it with a range-for and writes a byte record for each id.
 */
#pragma once
// The one-byte records of the monitor's states and connections, in record-table order, which
// the catalogue's recordings each write in full.
#include "format/RecordTable.h"

namespace vora::testing {

// Being inline and constexpr, the array is a single object shared by every file that includes this
// header.
inline constexpr format::RecordId kStateRecordIds[] = {
    format::RecordId::US1QBar,
    format::RecordId::US2QBar,
    format::RecordId::Saturated,
    format::RecordId::HighScalpLevel,
    format::RecordId::HighSkinLevel,
    format::RecordId::LowLevel,
    format::RecordId::LowQRS,
    format::RecordId::HighP,
    format::RecordId::NoVariability,
    format::RecordId::EcgPoints,
    format::RecordId::PvrCounter,
    format::RecordId::HrQuality,
    format::RecordId::EcgQuality,
    format::RecordId::CentrePointR,
    format::RecordId::IUP,
    format::RecordId::Breech,
    format::RecordId::TNS,
    format::RecordId::FecgQBar,
    format::RecordId::FecgConnected,
    format::RecordId::US1Connected,
    format::RecordId::US2Connected,
    format::RecordId::UAConnected,
    format::RecordId::AECG,
    format::RecordId::TelemetryMode,
    format::RecordId::EventMarkerConnected,
    format::RecordId::EventMarkerPressed,
    format::RecordId::VitalsignsMonitorConnected,
    format::RecordId::RoomId,
};

}  // namespace vora::testing
