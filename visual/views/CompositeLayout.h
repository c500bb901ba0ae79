#pragma once
// The layout of the composite view: its plots back in its group, the three tab pages, and
// the chart of the main plot and of the overview, each showing its own part of the bands.
#include "interfaces/ChartContract.h"
#include "interfaces/VorVisual.h"
#include "visual/chart/ChartLayout.h"

namespace vora::visual {

// What the main plot leaves out of the screen chart: the averaged complexes (their own tab
// page shows them), the event texts (the marks stand inside the trace) and the lower time
// line (the overview's).
inline constexpr LONG kMainPlotHiddenBands[] = {vora::chart::band::kEcgAverage,
                                                vora::chart::band::kLowerTimeLine,
                                                vora::chart::band::kEventTexts};

// The tab captions, as the module's string table holds them (101, 102, 103).
inline constexpr char kEventLogTab[] = "Event Log";
inline constexpr char kInfoTab[] = "Info";
inline constexpr char kEcgAverageTab[] = "ECG Average";  // not a channel name

// Lays the view out; a page or plot that cannot be made is left out and the rest goes on.
// S_OK; E_FAIL for a null view.
HRESULT LayOutComposite(IMultiView* view, const LayoutSettings& settings, bool displayPatientInfo,
                        const ObjectCreator& create);

}  // namespace vora::visual
