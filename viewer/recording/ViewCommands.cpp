/*
 * Carries out the View menu and scale commands on a composite view and reads the view's state back
 * for their check marks. Each command gathers only the plots, plot managers or configuration it
 * needs into a DisplayParts through the Get helpers, then runs its calls through InOrder. InOrder
 * stops at the first failure and returns it, and calls made before that failure stay applied.
 * Scale commands write the configuration, reset the view and call the caller's save step last.
 * ReadViewMenuState fills a ViewMenuState that ShowViewMenuState turns into check marks and scale
 * states on the frame's actions.
 */
#include "viewer/recording/ViewCommands.h"

#include "interfaces/ChartContract.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/commands/FrameActions.h"
#include "viewer/recording/CallResult.h"

namespace {

namespace band = vora::chart::band;
namespace paper_speed = vora::chart::paper_speed;
namespace plottable = vora::chart::plottable;

// The two plots of a view with their plot managers, and its settings.
struct DisplayParts {
    // Filled by the Get helpers; each command fills only the members it uses, and the others stay
    // null.
    ComPtr<ISimplePlot> mainPlot;
    ComPtr<ISimplePlot> overviewPlot;
    ComPtr<IPlotManager> main;
    ComPtr<IPlotManager> overview;
    ComPtr<IViewConfiguration> configuration;
};

HRESULT GetMain(IMultiView& view, DisplayParts* parts) {
    // The plot must exist before its manager is asked for; NotNull turns a success that handed out
    // nothing into E_POINTER, so later steps never dereference a null member.
    HRESULT hr = NotNull(view.get_MainPlot(&parts->mainPlot), parts->mainPlot);
    if (SUCCEEDED(hr)) {
        hr = NotNull(parts->mainPlot->get_PlotManager(&parts->main), parts->main);
    }
    return hr;
}

HRESULT GetOverview(IMultiView& view, DisplayParts* parts) {
    HRESULT hr = NotNull(view.get_Overview(&parts->overviewPlot), parts->overviewPlot);
    if (SUCCEEDED(hr)) {
        hr = NotNull(parts->overviewPlot->get_PlotManager(&parts->overview), parts->overview);
    }
    return hr;
}

HRESULT GetConfiguration(IMultiView& view, DisplayParts* parts) {
    return NotNull(view.get_Configuration(&parts->configuration), parts->configuration);
}

// An omitted optional argument.
Variant Missing() {
    // Passed as EditPlottable's last argument where no display mode is set.
    return Variant::Error(DISP_E_PARAMNOTFOUND);
}

VARIANT_BOOL Flag(bool on) {
    return on ? VARIANT_TRUE : VARIANT_FALSE;
}

// Runs the steps in order until one fails.
template <class... Steps>
HRESULT InOrder(Steps&&... steps) {
    HRESULT hr = S_OK;
    ((SUCCEEDED(hr) ? (void)(hr = steps()) : (void)0), ...);
    return hr;
}

HRESULT TogglePane(IMultiView& view, HRESULT (IMultiView::*get)(VARIANT_BOOL*),
                   HRESULT (IMultiView::*put)(VARIANT_BOOL)) {
    VARIANT_BOOL shown = VARIANT_FALSE;
    const HRESULT hr = (view.*get)(&shown);
    // Any value other than VARIANT_TRUE counts as hidden, so the pane is then shown; a failed read
    // writes nothing.
    return FAILED(hr) ? hr : (view.*put)(Flag(shown != VARIANT_TRUE));
}

// The ST data: the T/QRS and biphasic bands and the ST event marks.
HRESULT ToggleSt(IMultiView& view) {
    DisplayParts p;
    VARIANT_BOOL shown = VARIANT_FALSE;
    bool show = false;
    const Bstr st(plottable::kStEvents);
    // Both plot managers are fetched before any change, so a missing overview alters nothing. The
    // T/QRS band's visibility alone decides the new state for every part, and only the main plot
    // is redrawn.
    return InOrder([&] { return GetMain(view, &p); }, [&] { return GetOverview(view, &p); },
                   [&] { return p.main->BandVisible(band::kTqrs, &shown); },
                   [&] {
                       show = shown != VARIANT_TRUE;
                       return p.main->ShowBand(band::kTqrs, Flag(show));
                   },
                   [&] { return p.main->ShowBand(band::kBiphasic, Flag(show)); },
                   [&] { return p.main->ShowPlottable(st, Flag(show)); },
                   [&] { return p.overview->ShowPlottable(st, Flag(show)); },
                   [&] { return p.mainPlot->Redraw(); });
}

// Split puts US2 into its own band on both plots; overlap puts it back over the heart rate.
HRESULT SplitTraces(IMultiView& view, bool split) {
    DisplayParts p;
    // Both band arguments of EditPlottable get the same band: the second heart-rate band when
    // splitting, otherwise the heart-rate band.
    const LONG us2Band = split ? band::kSecondHeartRate : band::kHeartRate;
    const Bstr us2(plottable::kUs2);
    return InOrder([&] { return GetMain(view, &p); }, [&] { return GetOverview(view, &p); },
                   [&] { return p.main->ShowBand(band::kSecondHeartRate, Flag(split)); },
                   [&] { return p.main->EditPlottable(us2, us2Band, us2Band, Missing()); },
                   [&] { return p.overview->ShowBand(band::kSecondHeartRate, Flag(split)); },
                   [&] { return p.overview->EditPlottable(us2, us2Band, us2Band, Missing()); },
                   [&] { return p.mainPlot->Redraw(); }, [&] { return p.overviewPlot->Redraw(); });
}

HRESULT EventsBelow(IMultiView& view) {
    DisplayParts p;
    const Bstr events(plottable::kEvents);
    // Only the main plot changes: the event-text band is shown and the events are moved into it
    // and made visible.
    return InOrder([&] { return GetMain(view, &p); },
                   [&] { return p.main->ShowBand(band::kEventTexts, VARIANT_TRUE); },
                   [&] {
                       return p.main->EditPlottable(events, band::kEventTexts, band::kEventTexts,
                                                    Missing());
                   },
                   [&] { return p.main->ShowPlottable(events, VARIANT_TRUE); },
                   [&] { return p.mainPlot->Redraw(); });
}

// Inside the trace the marks span the heart-rate and ST bands, without their texts.
HRESULT EventsInside(IMultiView& view) {
    DisplayParts p;
    const Bstr events(plottable::kEvents);
    const Variant noText(vora::chart::mode::kNoText);
    // The text band is hidden and the event marks are set to span from the heart-rate band to the
    // biphasic band in the no-text mode.
    return InOrder(
        [&] { return GetMain(view, &p); },
        [&] { return p.main->ShowBand(band::kEventTexts, VARIANT_FALSE); },
        [&] { return p.main->ShowPlottable(events, VARIANT_TRUE); },
        [&] { return p.main->EditPlottable(events, band::kHeartRate, band::kBiphasic, noText); },
        [&] { return p.mainPlot->Redraw(); });
}

HRESULT SetPaperSpeed(IMultiView& view, LONG cmPerMinute, const std::function<HRESULT()>& save) {
    DisplayParts p;
    // save is the last step, so the settings are saved only after the time scale was set and the
    // view reset; nothing is redrawn here.
    return InOrder([&] { return GetConfiguration(view, &p); },
                   [&] { return p.configuration->put_TimeScale(cmPerMinute); },
                   [&] { return view.Reset(); }, save);
}

HRESULT SetHeartRateScale(IMultiView& view, EHRScale scale, const std::function<HRESULT()>& save) {
    DisplayParts p;
    // The plots are fetched after Reset, and both are redrawn before the settings are saved.
    return InOrder([&] { return GetConfiguration(view, &p); },
                   [&] { return p.configuration->put_HRScaleType(scale); },
                   [&] { return view.Reset(); }, [&] { return GetMain(view, &p); },
                   [&] { return GetOverview(view, &p); }, [&] { return p.mainPlot->Redraw(); },
                   [&] { return p.overviewPlot->Redraw(); }, save);
}

}  // namespace

// Only the scale commands use save. An id not handled here returns E_INVALIDARG; CVorView calls
// this only for ids that carry the view flag.
HRESULT RunViewCommand(int id, IMultiView& view, const std::function<HRESULT()>& save) {
    switch (id) {
        case command::kOverview:
            return TogglePane(view, &IMultiView::get_OverviewVisible,
                              &IMultiView::put_OverviewVisible);
        case command::kInfo:
            return TogglePane(view, &IMultiView::get_TabPagesVisible,
                              &IMultiView::put_TabPagesVisible);
        case command::kStData:
            return ToggleSt(view);
        case command::kSplitTraces:
            return SplitTraces(view, true);
        case command::kOverlapTraces:
            return SplitTraces(view, false);
        case command::kEventsBelow:
            return EventsBelow(view);
        case command::kEventsInside:
            return EventsInside(view);
        case command::kScale1cm:
            return SetPaperSpeed(view, paper_speed::kOneCm, save);
        case command::kScale2cm:
            return SetPaperSpeed(view, paper_speed::kTwoCm, save);
        case command::kScale3cm:
            return SetPaperSpeed(view, paper_speed::kThreeCm, save);
        case command::kRate30To240:
            return SetHeartRateScale(view, hrs30to240, save);
        case command::kRate50To210:
            return SetHeartRateScale(view, hrs50to210, save);
        default:
            return E_INVALIDARG;
    }
}

HRESULT ReadViewMenuState(IMultiView& view, ViewMenuState* state) {
    if (state == nullptr) {
        return E_POINTER;
    }
    DisplayParts p;
    VARIANT_BOOL overview = VARIANT_FALSE;
    VARIANT_BOOL tabs = VARIANT_FALSE;
    VARIANT_BOOL st = VARIANT_FALSE;
    VARIANT_BOOL split = VARIANT_FALSE;
    VARIANT_BOOL below = VARIANT_FALSE;
    // cmPerMinute and hrScale are written straight into the state, so they may be partly filled
    // when an earlier step fails.
    const HRESULT hr =
        InOrder([&] { return GetMain(view, &p); }, [&] { return GetConfiguration(view, &p); },
                [&] { return view.get_OverviewVisible(&overview); },
                [&] { return view.get_TabPagesVisible(&tabs); },
                [&] { return p.configuration->get_TimeScale(&state->cmPerMinute); },
                [&] { return p.configuration->get_HRScaleType(&state->hrScale); },
                [&] { return p.main->BandVisible(band::kTqrs, &st); },
                [&] { return p.main->BandVisible(band::kSecondHeartRate, &split); },
                [&] { return p.main->BandVisible(band::kEventTexts, &below); });
    // The flags are copied even after a failure, and any flag not yet read stays false; CVorView
    // uses the state only when the read succeeded.
    state->overview = overview == VARIANT_TRUE;
    state->tabPages = tabs == VARIANT_TRUE;
    state->st = st == VARIANT_TRUE;
    state->split = split == VARIANT_TRUE;
    state->eventsBelow = below == VARIANT_TRUE;
    return hr;
}

void ShowViewMenuState(const ViewMenuState& state, const FrameActions& actions) {
    actions.Check(command::kOverview, state.overview);
    actions.Check(command::kInfo, state.tabPages);
    actions.ShowScales(state.cmPerMinute, state.hrScale);
    actions.Check(command::kStData, state.st);
    actions.Check(command::kSplitTraces, state.split);
    // Split and overlap, and below and inside, are checked from one flag each, so exactly one of
    // each pair is checked.
    actions.Check(command::kOverlapTraces, !state.split);
    actions.Check(command::kEventsBelow, state.eventsBelow);
    actions.Check(command::kEventsInside, !state.eventsBelow);
}
