/*
 * Builds the chart as plain data. MakeChartPlan picks a palette and band heights for screen or
 * paper, then appends grid, trace and shared-object plans. It then adds the plottables that place
 * an object key across a band range, and last the band to hide. The helper builders fill
 * ObjectPlans with defaults that the heart-rate scale and paper speed then adjust. Nothing here
 * creates an object or reads a recording; ChartLayout walks the vectors in their order.
 */
#include "visual/chart/ChartLayoutPlan.h"

#include "interfaces/ChartContract.h"
#include "interfaces/RecordingContract.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::visual {

namespace {

namespace band = vora::chart::band;
namespace channel = vora::recording::channel;
namespace id = vora::chart::plottable;
namespace mode = vora::chart::mode;

// The keys of the objects that several plottables share; every other object's key is the id
// of its one plottable.
constexpr char kTqrsObject[] = "TQRSTrace";
constexpr char kEventObject[] = "EventTrace";
constexpr char kStEventObject[] = "STEventTrace";
constexpr char kTimeLineObject[] = "TimeLine";

// The grids' captions, texts on the chart.
constexpr char kEcgAverageCaption[] = "FECG";  // not a channel name

// The colours that differ between screen and paper: grid lines, alternate grid lines and the three
// stripe fills of the heart-rate bands.
struct Palette {
    OLE_COLOR gridColor;
    OLE_COLOR gridAltColor;
    OLE_COLOR lightYellow;
    OLE_COLOR lightPink;
    OLE_COLOR white;
};

constexpr Palette kScreen{RGB(160, 160, 160), RGB(160, 160, 160), RGB(255, 255, 208),
                          RGB(255, 224, 224), RGB(255, 255, 255)};
// On paper every stripe fill is white and the alternate grid lines are blue; the screen uses grey
// lines with yellow and pink fills.
constexpr Palette kPaper{RGB(128, 128, 128), RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                         RGB(255, 255, 255)};

// From 3 cm per minute on, ten minutes of paper are wide enough for two labels.
bool LabelsEveryFiveMinutes(const LayoutSettings& s) {
    // This is a comparison, so any speed above three cm per minute also gets five-minute labels,
    // while slower speeds get ten-minute labels.
    return s.paperSpeed >= CmPerMinute{vora::chart::paper_speed::kThreeCm};
}

// The common grid draws vertical lines every 60000 in the units where 300000 is the five-minute
// label spacing, so one line a minute, in the palette's two line colours. Everything else keeps
// GridSettings' defaults until the caller sets it.
ObjectPlan Grid(const std::string& key, const std::string& track, const Palette& p,
                const std::string& caption) {
    ObjectPlan o{key, ObjectKind::Grid, track, {}, {}, {}};
    o.grid.xSpacing = 60000;
    o.look.color = p.gridColor;
    o.look.altColor = p.gridAltColor;
    o.look.caption = caption;
    return o;
}

ObjectPlan HeartRateGrid(const std::string& key, const LayoutSettings& s, const Palette& p) {
    // Both heart-rate grids sit on the FECG channel, whichever heart-rate traces are shown over
    // them.
    ObjectPlan o = Grid(key, channel::kFecg, p, "HR");
    GridSettings& g = o.grid;
    g.labelXSpacing = LabelsEveryFiveMinutes(s) ? 300000 : 600000;
    // On the 30..240 scale, lines fall every 30, half lines every 10, and labels run from 60 to
    // 210.
    if (s.hrScale == hrs30to240) {
        g.maxValue = 240;
        g.minValue = 30;
        g.labelMaxValue = 210;
        g.labelMinValue = 60;
        g.labelYOffset = 0;
        g.labelYSpacing = 30;
        g.captionYPosition = 30;
        g.yOffset = 0;
        g.ySpacing = 30;
        g.yHalfSpacing = 10;
    } else {
        g.maxValue = 210;
        g.minValue = 50;
        g.labelYOffset = 10;
        g.labelYSpacing = 20;
        g.captionYPosition = 50;
        g.yOffset = 10;
        g.ySpacing = 20;
    }
    // The stripe bounds 80, 110, 150 and 180 are the same on both scales; only the outer pink
    // stripes stretch to the scale's limits. For example, on 30..240 the lowest stripe covers
    // 30..80.
    g.stripes = {{p.lightPink, g.minValue, 80},
                 {p.lightYellow, 80, 110},
                 {p.white, 110, 150},
                 {p.lightYellow, 150, 180},
                 {p.lightPink, 180, g.maxValue}};
    return o;
}

// A fixed 0..100 range under one grey stripe. The line spacing follows the heart-rate scale: 50
// with half lines at 25 on 50..210, and 25 with half lines at 5 on 30..240.
ObjectPlan UterineGrid(const LayoutSettings& s, const Palette& p) {
    ObjectPlan o = Grid(id::kUterineGrid, channel::kToco, p, "UA");
    GridSettings& g = o.grid;
    g.maxValue = 100;
    g.minValue = 0;
    g.labelXSpacing = LabelsEveryFiveMinutes(s) ? 300000 : 600000;
    // The offset is minus half the label spacing, for example -150000 with five-minute labels.
    g.labelXOffset = LabelsEveryFiveMinutes(s) ? -150000 : -300000;
    g.ySpacing = s.hrScale == hrs50to210 ? 50 : 25;
    g.yHalfSpacing = s.hrScale == hrs50to210 ? 25 : 5;
    g.labelYOffset = 25;
    g.labelYSpacing = 25;
    g.captionYPosition = 0;
    g.stripes = {{RGB(224, 224, 224), 0, 100}};
    return o;
}

// The grids of the ECG bands: T/QRS, biphasic grade and averaged ECG.
std::vector<ObjectPlan> EcgGrids(const Palette& p) {
    // The T/QRS grid spans 0..50 in two stripes. Its labels are scaled by 0.01 and shown with two
    // decimals, so the line at 25 reads 0.25.
    ObjectPlan tqrs = Grid(id::kTqrsGrid, channel::kEcgAverage, p, "T/QRS");
    tqrs.grid.ySpacing = 25;
    tqrs.grid.maxValue = 50;
    tqrs.grid.labelYOffset = 25;
    tqrs.grid.stripes = {{p.white, 0, 25}, {p.lightYellow, 25, 50}};
    tqrs.grid.labelXSpacing = 600000;
    tqrs.grid.showYHalfSpacing = false;
    tqrs.look.labelScale = 0.01;
    tqrs.look.labelFormat = "%0.2f";

    ObjectPlan bp = Grid(id::kBiphasicGrid, channel::kEcgAverage, p, "BP");
    bp.grid.ySpacing = 2;
    bp.grid.maxValue = 4;
    bp.grid.stripes = {{p.white, 0, 2}, {p.lightYellow, 2, 4}};
    bp.grid.showLabels = false;
    // The grades are written a quarter of the band above its bottom, and the T/QRS caption
    // stands across the band's top on the ten minutes: the caption takes the upper stripe,
    // five minutes later, where neither can cover it.
    bp.grid.captionYPosition = 3;
    bp.grid.showYHalfSpacing = false;
    bp.grid.labelXSpacing = 600000;
    bp.grid.labelXOffset = -300000;

    // Only the caption shows: labels and gridlines are off over one white stripe spanning 0..4.
    ObjectPlan avg = Grid(id::kEcgAverageGrid, channel::kEcgAverage, p, kEcgAverageCaption);
    avg.grid.ySpacing = 5000;
    avg.grid.maxValue = 4;
    avg.grid.stripes = {{p.white, 0, 4}};
    avg.grid.showLabels = false;
    avg.grid.showGridlines = false;
    avg.grid.showYHalfSpacing = false;
    avg.grid.labelXSpacing = 600000;
    return {tqrs, bp, avg};
}

// A line trace on its own channel; it auto-scales and draws no symbols unless the caller changes
// its TracePlan.
ObjectPlan Trace(const std::string& key, const std::string& track, OLE_COLOR color, LONG penWidth) {
    ObjectPlan o{key, ObjectKind::LineTrace, track, {}, {}, {}};
    o.trace.color = color;
    o.trace.penWidth = penWidth;
    return o;
}

}  // namespace

// A linear search in which the first plan with the key wins; null when no plan has it.
const ObjectPlan* ChartPlan::Object(const std::string& key) const {
    for (const ObjectPlan& o : objects) {
        if (o.key == key)
            return &o;
    }
    return nullptr;
}

ChartPlan MakeChartPlan(const LayoutSettings& s, LayoutTarget target, bool maternalDisplay) {
    const bool paper = target == LayoutTarget::Printout;
    const Palette& p = paper ? kPaper : kScreen;
    // The heart-rate and uterine relative heights sum to 100000 on either scale (70000 + 30000 or
    // 80000 + 20000). So the wider 30..240 range takes its extra height from the uterine band.
    const LONG hr = s.hrScale == hrs30to240 ? 70000 : 80000;
    const LONG ua = s.hrScale == hrs30to240 ? 30000 : 20000;
    ChartPlan plan;
    // The band vector is sized to the last band index the target uses; only the screen sets the
    // lower time line and closing bands.
    plan.bands.resize(paper ? band::kEventTexts + 1 : band::kClosing + 1);
    // On screen the time line is a fixed 16 pixels; on paper it takes a relative share of 5000
    // instead.
    plan.bands[band::kTimeLine] = {paper ? 0 : 16, paper ? 5000 : 0};
    plan.bands[band::kHeartRate] = {0, hr};
    plan.bands[band::kSecondHeartRate] = {0, hr};
    plan.bands[band::kUterine] = {0, ua};
    plan.bands[band::kTqrs] = {0, 20000};
    plan.bands[band::kBiphasic] = {0, 10000};
    plan.bands[band::kEcgAverage] = {0, 25000};
    // On paper the event-text band is as tall as the uterine band.
    plan.bands[band::kEventTexts] = {0, paper ? ua : 25000};
    if (!paper) {
        plan.bands[band::kLowerTimeLine] = {16, 0};
        plan.bands[band::kClosing] = {1, 0};
    }
    plan.separatorStart = band::kHeartRate;
    plan.separatorEnd = paper ? band::kEcgAverage : band::kBiphasic;

    // The second heart-rate grid is built the same way as the first; its band is hidden at the
    // end.
    plan.objects.push_back(HeartRateGrid(id::kHeartRateGrid, s, p));
    plan.objects.push_back(HeartRateGrid(id::kSecondHeartRateGrid, s, p));
    plan.objects.push_back(UterineGrid(s, p));
    for (ObjectPlan& g : EcgGrids(p))
        plan.objects.push_back(std::move(g));

    // Pen widths on paper are lengths: 0.15 mm and the like in printer dots.
    auto dots = [&](LONG micrometres) { return paper ? s.hdpi * micrometres / 25400 : 1; };
    const OLE_COLOR black = RGB(0, 0, 0);
    const OLE_COLOR blue = RGB(48, 48, 208);
    const OLE_COLOR purple = RGB(127, 0, 127);
    const OLE_COLOR maternal = paper ? black : RGB(0, 96, 0);
    // At the default 600 dpi, dots(150) = 600*150/25400 = 3 after integer division, dots(50) = 1
    // and dots(300) = 7; on screen dots gives 1 for every width. The MHR Display trace keeps a
    // width of 2 on both targets.
    std::vector<ObjectPlan> heartRates = {
        Trace(id::kFecg, channel::kFecg, black, dots(150)),
        Trace(id::kUs1, channel::kUs1, blue, dots(150)),
        Trace(id::kUs2, channel::kUs2, paper ? black : purple, dots(50)),
        Trace(id::kMhr, channel::kMhr, maternal, dots(50)),
        Trace(id::kMhrDisplay, channel::kMhrDisplay, maternal, 2),
    };
    // Only the MHR Display trace, last in the list, draws symbols.
    heartRates.back().trace.symbol = true;
    for (ObjectPlan& t : heartRates) {
        // On 30..240 every heart-rate trace gets a fixed 30..240 scale but keeps its colour, width
        // and symbol flag; on 50..210 they all auto-scale.
        if (s.hrScale == hrs30to240)
            t.trace = TracePlan{t.trace.color, t.trace.penWidth, true, 30, 240, t.trace.symbol};
        plan.objects.push_back(std::move(t));
    }
    plan.objects.push_back(Trace(id::kToco, channel::kToco, black, dots(150)));
    plan.objects.push_back(Trace(id::kIup, channel::kIup, blue, dots(150)));
    plan.objects.push_back(Trace(id::kEvm, channel::kEvm, purple, dots(300)));
    // The TQRS, event and ST-event objects carry no grid or trace settings; they are keyed by the
    // shared-object keys, not by plottable ids.
    plan.objects.push_back(
        ObjectPlan{kTqrsObject, ObjectKind::TQRSTrace, channel::kEcgAverage, {}, {}, {}});
    plan.objects.push_back(
        ObjectPlan{kEventObject, ObjectKind::EventTrace, channel::kEvents, {}, {}, {}});
    plan.objects.push_back(
        ObjectPlan{kStEventObject, ObjectKind::STEventTrace, channel::kEvents, {}, {}, {}});
    plan.objects.push_back(
        ObjectPlan{kTimeLineObject, ObjectKind::TimeLine, channel::kTimeSlices, {}, {}, {}});

    // Screen only: the lower time line shares the one TimeLine object with the top time line.
    if (!paper)
        plan.plottables.push_back({id::kLowerTimeLine, band::kLowerTimeLine, band::kLowerTimeLine,
                                   kTimeLineObject, std::nullopt});
    plan.plottables.push_back(
        {id::kTimeLine, band::kTimeLine, band::kTimeLine, kTimeLineObject, std::nullopt});
    // Each grid is its own object, keyed by its plottable id, and fills one band. The grids are
    // added from the ECG average band up to the heart-rate band, before any trace.
    for (const auto& [key, in] :
         {std::pair<const char*, LONG>{id::kEcgAverageGrid, band::kEcgAverage},
          {id::kBiphasicGrid, band::kBiphasic},
          {id::kTqrsGrid, band::kTqrs},
          {id::kUterineGrid, band::kUterine},
          {id::kSecondHeartRateGrid, band::kSecondHeartRate},
          {id::kHeartRateGrid, band::kHeartRate}})
        plan.plottables.push_back({key, in, in, key, std::nullopt});
    // Only one maternal trace is plotted: MHR Display when that track has events, otherwise MHR.
    // Both objects are still planned and created.
    const char* maternalId = maternalDisplay ? id::kMhrDisplay : id::kMhr;
    for (const auto& [key, in] : {std::pair<const char*, LONG>{id::kFecg, band::kHeartRate},
                                  {id::kUs1, band::kHeartRate},
                                  {id::kUs2, band::kHeartRate},
                                  {maternalId, band::kHeartRate},
                                  {id::kToco, band::kUterine},
                                  {id::kIup, band::kUterine},
                                  {id::kEvm, band::kUterine}})
        plan.plottables.push_back({key, in, in, key, std::nullopt});
    // The one TQRS object serves three plottables, told apart by their modes: T/QRS spanning the
    // T/QRS and biphasic bands, plus the biphasic and ECG average plottables.
    plan.plottables.push_back({id::kTqrs, band::kTqrs, band::kBiphasic, kTqrsObject, std::nullopt});
    plan.plottables.push_back(
        {id::kBiphasic, band::kBiphasic, band::kBiphasic, kTqrsObject, mode::kBiphasic});
    plan.plottables.push_back(
        {id::kEcgAverage, band::kEcgAverage, band::kEcgAverage, kTqrsObject, mode::kEcgAverage});
    // Paper writes the events as text in their own band; the screen draws them across the
    // heart-rate to biphasic bands in no-text mode.
    if (paper)
        plan.plottables.push_back(
            {id::kEvents, band::kEventTexts, band::kEventTexts, kEventObject, std::nullopt});
    else
        plan.plottables.push_back(
            {id::kEvents, band::kHeartRate, band::kBiphasic, kEventObject, mode::kNoText});
    plan.plottables.push_back(
        {id::kStEvents, band::kHeartRate, band::kHeartRate, kStEventObject, std::nullopt});
    // The second heart-rate band is laid out with its grid but hidden; LayOutChart hides it only
    // after all plottables are added.
    plan.hiddenBands = {band::kSecondHeartRate};
    return plan;
}

}  // namespace vora::visual
