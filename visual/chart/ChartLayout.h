#pragma once
// Fills a plot manager with the chart of a recording from its plan (ChartLayoutPlan), and
// lays out a visual: a plot (screen chart, aspect from the paper speed) or a printout (paper
// chart, its time scale). Objects are created by class id through `create`, so the classes
// of other parts of the module join when they are there; an object that cannot be created,
// or whose channel the recording lacks, is left out and the layout goes on.
#include <functional>

#include "interfaces/VorVisual.h"
#include "visual/chart/ChartLayoutPlan.h"

namespace vora::visual {

using ObjectCreator = std::function<HRESULT(REFCLSID clsid, IUnknown** object)>;

// Creates through the registry, as any client of the module would.
HRESULT CreateRegisteredObject(REFCLSID clsid, IUnknown** object);

// Resets the plot manager; without a recording nothing is added. Always S_OK.
HRESULT LayOutChart(IPlotManager* plotManager, IRecording* recording,
                    const LayoutSettings& settings, LayoutTarget target,
                    const ObjectCreator& create);

// The plot and printout layouts: S_OK; E_FAIL for a null visual or one that is neither a
// plot nor a printout; E_NOTIMPL for the composite view, whose layout is its own.
HRESULT LayOutVisual(IVisual* visual, const LayoutSettings& settings, const ObjectCreator& create);

}  // namespace vora::visual
