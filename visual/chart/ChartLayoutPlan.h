#pragma once
// The monitor's paper strip as data: the bands, grids, time lines and traces that the chart
// layout puts into a plot manager, for the screen or for paper, at a heart-rate scale and a
// paper speed. Building the objects from this plan is ChartLayout's work.
#include <optional>
#include <string>
#include <vector>

#include "interfaces/VorVisual.h"
#include "visual/geometry/GridGeometry.h"
#include "visual/geometry/PaperUnits.h"

namespace vora::visual {

enum class LayoutTarget { Screen, Printout };

struct LayoutSettings {
    EHRScale hrScale = hrs50to210;
    CmPerMinute paperSpeed;
    LONG hdpi = 600;  // printer dots per inch (pen widths on paper)
};

struct BandPlan {
    LONG pixelHeight;
    LONG relHeight;
    friend bool operator==(const BandPlan&, const BandPlan&) = default;
};

enum class ObjectKind { TimeLine, Grid, LineTrace, TQRSTrace, EventTrace, STEventTrace };

struct GridLookPlan {
    OLE_COLOR color = 0;
    OLE_COLOR altColor = 0;
    std::string caption;
    double labelScale = 1.0;
    std::string labelFormat = "%.0f";
};

struct TracePlan {
    OLE_COLOR color = 0;
    LONG penWidth = 1;
    bool fixedScale = false;  // AutoScale false with minValue..maxValue
    LONG minValue = 0;
    LONG maxValue = 0;
    bool symbol = false;
};

// One object of the chart; several plottables may share it (the time line, the T/QRS
// trace).
struct ObjectPlan {
    std::string key;
    ObjectKind kind;
    std::string track;  // channel name; track 0 of it
    GridSettings grid;  // kind Grid
    GridLookPlan look;  // kind Grid
    TracePlan trace;    // kind LineTrace
};

struct PlottablePlan {
    std::string id;
    LONG startBand;
    LONG endBand;
    std::string object;               // ObjectPlan::key
    std::optional<std::string> mode;  // nullopt: omitted
};

struct ChartPlan {
    std::vector<BandPlan> bands;
    LONG separatorStart = 0;
    LONG separatorEnd = 0;
    std::vector<ObjectPlan> objects;        // in order of creation
    std::vector<PlottablePlan> plottables;  // in order of addition
    std::vector<LONG> hiddenBands;          // hidden at the end

    const ObjectPlan* Object(const std::string& key) const;
};

// The chart; `maternalDisplay` tells whether the "MHR Display" track holds events (its trace
// replaces the "MHR" trace then).
ChartPlan MakeChartPlan(const LayoutSettings& settings, LayoutTarget target, bool maternalDisplay);

}  // namespace vora::visual
