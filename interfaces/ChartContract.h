#pragma once
// What a laid-out chart holds, by name: the ids under which the chart layout adds its
// plottables to a plot manager, and the modes it hands them. The viewer shows, hides and
// moves plottables by these ids (IPlotManager::ShowPlottable, EditPlottable); a caller that
// spells one differently changes nothing, so both sides include this header. Several ids
// spell a channel's name (interfaces/RecordingContract.h) but name the trace, not the
// channel. No code.

namespace vora::chart {

namespace plottable {
// The time lines above the chart and, on the screen only, below it.
inline constexpr char kTimeLine[] = "TL1";
inline constexpr char kLowerTimeLine[] = "TL2";
// The grids of the bands, top to bottom; GridHR2 is the second heart-rate band's.
inline constexpr char kHeartRateGrid[] = "GridHR";
inline constexpr char kSecondHeartRateGrid[] = "GridHR2";
inline constexpr char kUterineGrid[] = "GridUA";
inline constexpr char kTqrsGrid[] = "GridTQRS";
inline constexpr char kBiphasicGrid[] = "GridBP";
inline constexpr char kEcgAverageGrid[] = "GridFECGAvg";
// The line traces, each on the channel of the same name; the maternal heart rate is one of
// kMhr and kMhrDisplay (the monitor's displayed value, when the recording has it).
inline constexpr char kFecg[] = "FECG";
inline constexpr char kUs1[] = "US1";
inline constexpr char kUs2[] = "US2";
inline constexpr char kMhr[] = "MHR";
inline constexpr char kMhrDisplay[] = "MHRDisplay";
inline constexpr char kToco[] = "TOCO";
inline constexpr char kIup[] = "IUP";
inline constexpr char kEvm[] = "EVM";
// The averaged ECG complexes, one object in three bands (see mode below).
inline constexpr char kTqrs[] = "TQRS";
inline constexpr char kBiphasic[] = "BP";
inline constexpr char kEcgAverage[] = "ECGAvg";
// The event marks and texts, and the ST event marks.
inline constexpr char kEvents[] = "Events";
inline constexpr char kStEvents[] = "STEvents";
}  // namespace plottable

// The modes a plottable is added with; the plot manager hands them on unread.
namespace mode {
inline constexpr char kNoText[] = "no-text";     // event marks without their texts
inline constexpr char kBiphasic[] = "BP";        // the T/QRS trace's biphasic grades
inline constexpr char kEcgAverage[] = "ECGAvg";  // the T/QRS trace's complexes
}  // namespace mode

}  // namespace vora::chart
