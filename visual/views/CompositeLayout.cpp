/*
 * Fills a composite view through its IMultiView members. It puts the plots back into the view and
 * adds the event log, information and ECG average pages as tabs. It then lays out the main plot's
 * and the overview's charts and hides, on each, the bands and plottables it leaves to the other. A
 * step that fails is skipped, and the layout still ends with S_OK.
 */
#include "visual/views/CompositeLayout.h"

#include "interfaces/RecordingContract.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "visual/render/resources/ResourceIds.h"

namespace vora::visual {

namespace {

namespace band = vora::chart::band;
namespace id = vora::chart::plottable;

ComPtr<IDHTMLView> AddHtmlPage(IMultiView* view, const char* caption) {
    ComPtr<IDispatch> control;
    // A failed call or a null control gives null, so the caller skips that page; the result is
    // also null when the control lacks IDHTMLView.
    if (FAILED(view->AddTabbedControl(Bstr(caption), Bstr("VORVisual.DHTMLView"), &control)) ||
        !control)
        return nullptr;
    return control.As<IDHTMLView>();
}

ComPtr<IPlotManager> PlotManagerOf(ISimplePlot* plot) {
    ComPtr<IPlotManager> pm;
    if (plot)
        plot->get_PlotManager(&pm);
    return pm;
}

// The chart of one plot, as any plot gets it; the plot stays null when the view has none.
ComPtr<ISimplePlot> LayOutPlot(IMultiView* view, bool main, const LayoutSettings& settings,
                               const ObjectCreator& create) {
    ComPtr<ISimplePlot> plot;
    // true picks the main plot, false the overview; a failed getter and a null plot are treated
    // alike.
    const HRESULT hr = main ? view->get_MainPlot(&plot) : view->get_Overview(&plot);
    if (FAILED(hr) || !plot)
        return nullptr;
    // Only a plot that is also an IVisual gets the chart layout; the plot is returned either way.
    if (ComPtr<IVisual> visual = plot.As<IVisual>())
        LayOutVisual(visual.Get(), settings, create);
    return plot;
}

}  // namespace

HRESULT LayOutComposite(IMultiView* view, const LayoutSettings& settings, bool displayPatientInfo,
                        const ObjectCreator& create) {
    if (!view)
        return E_FAIL;
    // Init comes first, so both plots are back in the view's group before any page is added.
    view->Init();

    // The tabs appear in the order added: event log, information, ECG average.
    if (ComPtr<IDHTMLView> log = AddHtmlPage(view, kEventLogTab)) {
        log->Init(Variant::I4(resource::kEventLogSheet), Variant::I4(resource::kEventTextsSheet),
                  Bstr::Empty());
        log->put_Channel(Bstr(vora::recording::channel::kEvents));
    }
    if (ComPtr<IDHTMLView> info = AddHtmlPage(view, kInfoTab)) {
        // DISP_E_PARAMNOTFOUND in an error variant is the usual COM way to pass an omitted
        // optional argument.
        info->Init(Variant::I4(resource::kRecordingInfoSheet), Variant::Error(DISP_E_PARAMNOTFOUND),
                   Bstr::Empty());
        info->put_Channel(Bstr(vora::recording::channel::kHeader));
        info->SetParam(Bstr("show-patient-info"), Variant::I4(displayPatientInfo ? 1 : 0));
    }
    ComPtr<IDispatch> ecg;
    // The result is not checked: a page that cannot be made is just missing.
    view->AddTabbedControl(Bstr(kEcgAverageTab), Bstr("VORVisual.ECGAverageView"), &ecg);

    // Both charts are laid out before any band is hidden, so the hiding below applies to that
    // layout.
    const ComPtr<ISimplePlot> main = LayOutPlot(view, true, settings, create);
    const ComPtr<ISimplePlot> overview = LayOutPlot(view, false, settings, create);

    // The main plot: no averaged complexes, no event texts, no lower time line.
    if (const ComPtr<IPlotManager> pm = PlotManagerOf(main.Get())) {
        for (LONG hidden : kMainPlotHiddenBands)
            pm->ShowBand(hidden, VARIANT_FALSE);
        // One redraw after all the bands are hidden, not one per band.
        main->Redraw();
    }
    // The overview: heart rate and uterine activity over the lower time line, no markers.
    if (const ComPtr<IPlotManager> pm = PlotManagerOf(overview.Get())) {
        for (LONG hidden :
             {band::kTqrs, band::kBiphasic, band::kEcgAverage, band::kEventTexts, band::kTimeLine})
            pm->ShowBand(hidden, VARIANT_FALSE);
        for (const char* hidden : {id::kEvents, id::kStEvents, id::kMhrDisplay})
            pm->ShowPlottable(Bstr(hidden), VARIANT_FALSE);
        pm->SetSeparator(band::kHeartRate, band::kUterine);
        overview->Redraw();
    }
    // S_OK even when pages or plots are missing.
    return S_OK;
}

}  // namespace vora::visual
