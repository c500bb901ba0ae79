#pragma once
// What a laid-out chart holds, by name: its bands, the ids under which the chart layout adds
// its plottables to a plot manager, the modes it hands them, and the paper speeds it is laid
// out at. The composite view and the viewer show, hide and move bands and plottables by these
// names (IPlotManager::ShowBand, ShowPlottable, EditPlottable); a caller that numbers a band
// or spells an id differently changes another band or nothing, so every side includes this
// header. Several ids spell a channel's name (interfaces/RecordingContract.h) but name the
// trace, not the channel. No code.
#include "platform/base/WinTypes.h"

namespace vora::chart {

// The bands, numbered as the layout adds them, top to bottom. Paper ends with kEventTexts;
// the screen adds the last two.
namespace band {
inline constexpr LONG kTimeLine = 0;
inline constexpr LONG kHeartRate = 1;
inline constexpr LONG kSecondHeartRate = 2;  // US2 split off; hidden until the user splits
inline constexpr LONG kUterine = 3;
inline constexpr LONG kTqrs = 4;      // the first of the two ST bands
inline constexpr LONG kBiphasic = 5;  // the second
inline constexpr LONG kEcgAverage = 6;
inline constexpr LONG kEventTexts = 7;
inline constexpr LONG kLowerTimeLine = 8;
inline constexpr LONG kClosing = 9;  // one pixel under the lower time line
}  // namespace band

// Paper speeds in centimetres per minute (IViewConfiguration::TimeScale). The viewer offers
// kOffered, in this order, in its menus, toolbar and preferences; settings start at kDefault.
namespace paper_speed {
inline constexpr LONG kOneCm = 1;
inline constexpr LONG kTwoCm = 2;
inline constexpr LONG kThreeCm = 3;
inline constexpr LONG kOffered[] = {kOneCm, kTwoCm, kThreeCm};
inline constexpr LONG kDefault = kOneCm;
}  // namespace paper_speed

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
