/*
 * Turns a ChartPlan into live objects in a plot manager. LayOutChart resets the manager, sets the
 * time-slice track, then adds the plan's bands and separator. It creates each planned object on
 * its recording track through the given creator, adds the plottables whose object was made, and
 * hides the planned bands. LayOutVisual finds the plot manager of a screen plot or a printout,
 * runs LayOutChart for the matching target and then applies the paper speed. Results of the
 * individual setters are ignored, and the chart is laid out with whatever could be made.
 */
#include "visual/chart/ChartLayout.h"

#include <map>

#include "interfaces/RecordingContract.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Variant.h"

namespace vora::visual {

namespace {

// Takes track index 0 of the named channel. A failed lookup yields null, so callers treat a
// missing channel as absent.
ComPtr<ITrack> TrackOf(IRecording* recording, const std::string& channel) {
    ComPtr<ITrack> track;
    if (FAILED(recording->GetTrack(Variant(channel), Variant(LONG{0}), &track)))
        return nullptr;
    return track;
}

// ObjectKind::STEventTrace and any value outside the enum both fall through to the ST-event class.
const CLSID& ClassOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::TimeLine:
            return CLSID_TimeLine;
        case ObjectKind::Grid:
            return CLSID_SimpleGrid;
        case ObjectKind::LineTrace:
            return CLSID_LineTrace;
        case ObjectKind::TQRSTrace:
            return CLSID_TQRSTrace;
        case ObjectKind::EventTrace:
            return CLSID_EventTrace;
        case ObjectKind::STEventTrace:
            break;
    }
    return CLSID_STEventTrace;
}

// Returns the object's interface I, or null when the object does not support it; `object` must not
// be null.
template <class I>
ComPtr<I> As(IUnknown* object) {
    ComPtr<I> typed;
    object->QueryInterface(I::iid, typed.AsVoidOut());
    return typed;
}

// Copies a grid plan onto a grid object. The stripes are added in plan order once the range is
// set, and the track is set last.
void SetUpGrid(ISimpleGrid* grid, const ObjectPlan& o, ITrack* track) {
    const GridSettings& g = o.grid;
    auto flag = [](bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; };
    grid->put_XSpacing(g.xSpacing);
    grid->put_YSpacing(g.ySpacing);
    grid->put_Color(o.look.color);
    grid->put_AltColor(o.look.altColor);
    grid->put_MaxValue(g.maxValue);
    grid->put_MinValue(g.minValue);
    for (const GridStripe& s : g.stripes)
        grid->AddStripe(s.color, s.minVal, s.maxVal);
    grid->put_Caption(Bstr(o.look.caption));
    grid->put_CaptionYPosition(g.captionYPosition);
    grid->put_LabelYSpacing(g.labelYSpacing);
    grid->put_LabelYOffset(g.labelYOffset);
    grid->put_LabelXSpacing(g.labelXSpacing);
    grid->put_LabelXOffset(g.labelXOffset);
    grid->put_LabelMaxValue(g.labelMaxValue);
    grid->put_LabelMinValue(g.labelMinValue);
    grid->put_YOffset(g.yOffset);
    grid->put_YHalfSpacing(g.yHalfSpacing);
    grid->put_ShowLabels(flag(g.showLabels));
    grid->put_ShowYHalfSpacing(flag(g.showYHalfSpacing));
    grid->put_ShowGridlines(flag(g.showGridlines));
    grid->put_LabelScale(o.look.labelScale);
    grid->put_LabelFormatString(Bstr(o.look.labelFormat));
    grid->put_Track(track);
}

// Auto-scaling is switched off only for fixed-scale plans; otherwise the trace keeps its own
// default. Symbols are only ever turned on, never off.
void SetUpLineTrace(ILineTrace* trace, const TracePlan& t, ITrack* track) {
    trace->put_Track(track);
    trace->put_Color(t.color);
    trace->put_PenWidth(t.penWidth);
    if (t.fixedScale) {
        trace->put_AutoScale(VARIANT_FALSE);
        trace->put_MinValue(t.minValue);
        trace->put_MaxValue(t.maxValue);
    }
    if (t.symbol)
        trace->put_Symbol(VARIANT_TRUE);
}

// The object of a plan set up on its track; null when it or its track is missing.
ComPtr<IUnknown> MakeObject(const ObjectPlan& o, IRecording* recording,
                            const ObjectCreator& create) {
    // The track is looked up before anything is created, so a missing channel skips the object
    // without creating it.
    const ComPtr<ITrack> track = TrackOf(recording, o.track);
    ComPtr<IUnknown> object;
    // A creator that succeeds but hands back no object counts as a failure too.
    if (!track || FAILED(create(ClassOf(o.kind), &object)) || !object)
        return nullptr;
    // An object lacking the expected interface is still returned, unconfigured, and its plottables
    // are still added.
    if (o.kind == ObjectKind::Grid) {
        if (auto grid = As<ISimpleGrid>(object.Get()))
            SetUpGrid(grid.Get(), o, track.Get());
    } else if (o.kind == ObjectKind::LineTrace) {
        if (auto trace = As<ILineTrace>(object.Get()))
            SetUpLineTrace(trace.Get(), o.trace, track.Get());
    } else if (o.kind == ObjectKind::TimeLine) {
        if (auto line = As<ITimeLine>(object.Get()))
            line->put_Track(track.Get());
    } else if (auto trace = As<ITrace>(object.Get())) {
        // TQRS, event and ST-event objects take only their track, through the common trace
        // interface.
        trace->put_Track(track.Get());
    }
    return object;
}

// True only when the channel exists and reports a positive length; a failed length query counts as
// empty.
bool HasEvents(IRecording* recording, const char* channel) {
    const ComPtr<ITrack> track = TrackOf(recording, channel);
    LONG length = 0;
    return track && SUCCEEDED(track->get_Length(&length)) && length > 0;
}

}  // namespace

// The default ObjectCreator; any function of the same shape can be passed in its place.
HRESULT CreateRegisteredObject(REFCLSID clsid, IUnknown** object) {
    return CoCreateInstance(clsid, object);
}

HRESULT LayOutChart(IPlotManager* pm, IRecording* recording, const LayoutSettings& settings,
                    LayoutTarget target, const ObjectCreator& create) {
    if (!pm)
        return S_OK;
    // The reset comes before the recording check, so a null recording leaves an emptied chart.
    pm->Reset();
    if (!recording)
        return S_OK;
    // The time-slice channel reaches the manager only if it supports the byte-track interface;
    // otherwise it stays unset.
    if (const ComPtr<ITrack> slices = TrackOf(recording, vora::recording::channel::kTimeSlices)) {
        if (auto byteTrack = As<ITrackByte>(slices.Get()))
            pm->put_TimeSliceTrack(byteTrack.Get());
    }
    // Whether the MHR Display track holds events decides which maternal trace the plan plots.
    const ChartPlan plan = MakeChartPlan(
        settings, target, HasEvents(recording, vora::recording::channel::kMhrDisplay));
    for (const BandPlan& b : plan.bands)
        pm->AddBand(b.pixelHeight, b.relHeight);
    pm->SetSeparator(plan.separatorStart, plan.separatorEnd);
    // Objects are keyed by plan key, so several plottables can share one object; a key seen twice
    // keeps the last object created.
    std::map<std::string, ComPtr<IUnknown>> objects;
    for (const ObjectPlan& o : plan.objects)
        objects[o.key] = MakeObject(o, recording, create);
    for (const PlottablePlan& p : plan.plottables) {
        // operator[] inserts a null entry for a key with no object. That plottable is then
        // skipped, just like one whose object failed.
        const ComPtr<IUnknown>& object = objects[p.object];
        if (!object)
            continue;
        // A plan without a mode passes VT_ERROR with DISP_E_PARAMNOTFOUND, the COM way of marking
        // an optional argument as omitted.
        const Variant mode = p.mode ? Variant(*p.mode) : Variant::Error(DISP_E_PARAMNOTFOUND);
        pm->AddPlottable(Bstr(p.id), p.startBand, p.endBand, object.Get(), mode);
    }
    // Bands are hidden only after every plottable has been added.
    for (LONG band : plan.hiddenBands)
        pm->ShowBand(band, VARIANT_FALSE);
    return S_OK;
}

HRESULT LayOutVisual(IVisual* visual, const LayoutSettings& settings, const ObjectCreator& create) {
    if (!visual)
        return E_FAIL;
    // Checked before the plot and printout cases, so a multi-view is never laid out here, even if
    // it also answers those interfaces.
    if (As<IMultiView>(visual))
        return E_NOTIMPL;
    ComPtr<IRecording> recording;
    // The result is not checked; a visual without a recording gets a reset, empty chart.
    visual->get_Recording(&recording);
    if (auto plot = As<ISimplePlot>(visual)) {
        ComPtr<IPlotManager> pm;
        plot->get_PlotManager(&pm);
        LayOutChart(pm.Get(), recording.Get(), settings, LayoutTarget::Screen, create);
        // A paper speed of 0 keeps the current aspect or time scale. Otherwise the screen plot
        // takes an aspect derived from the speed, and the printout takes the speed's value itself.
        if (settings.paperSpeed.value != 0)
            plot->put_Aspect(AspectAt(settings.paperSpeed).value);
        return S_OK;
    }
    if (auto printout = As<IPlotPrintout>(visual)) {
        ComPtr<IPlotManager> pm;
        printout->get_PlotManager(&pm);
        LayOutChart(pm.Get(), recording.Get(), settings, LayoutTarget::Printout, create);
        if (settings.paperSpeed.value != 0)
            printout->put_TimeScale(settings.paperSpeed.value);
        return S_OK;
    }
    return E_FAIL;
}

}  // namespace vora::visual
