#include "visual/views/MultiView.h"

#include <QString>

#include "platform/com/ComCreate.h"
#include "platform/com/Dispatch.h"
#include "visual/chart/EventRowSource.h"
#include "visual/chart/PropertyAccess.h"
#include "visual/views/MultiViewDispatch.h"
#include "visual/views/ViewConfiguration.h"

namespace vora::visual {

namespace {

constexpr char kPlotProgId[] = "VorVisual.SimplePlot.1";

HRESULT CopyOut(ISimplePlot* plot, ISimplePlot** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = ComPtr<ISimplePlot>(plot).Detach();
    return S_OK;
}

}  // namespace

MultiViewFactories MultiViewFactories::Registered() {
    MultiViewFactories f;
    f.control = [](const std::string& progId, IUnknown** control) {
        return CoCreateInstance(progId, control);
    };
    f.configuration = [](IViewConfiguration** configuration) {
        ComPtr<ViewConfiguration> created;
        const HRESULT hr = ViewConfiguration::TryCreateObject(&created);
        if (SUCCEEDED(hr))
            *configuration = created.Detach();
        return hr;
    };
    f.recording = [](IRecording** recording) {
        return CoCreateInstance(CLSID_Recording, recording);
    };
    return f;
}

MultiView::MultiView(MultiViewFactories factories) : create_(std::move(factories)) {}

MultiView::~MultiView() {
    // The widget holds a reference on the view: none is alive here.
    group_.RemoveAll();
}

HRESULT MultiView::FinalConstruct() {
    if (HRESULT hr = create_.configuration(&configuration_); FAILED(hr))
        return hr;
    if (!configuration_)
        return E_UNEXPECTED;
    if (HRESULT hr = CreatePlot(&mainPlot_); FAILED(hr))
        return hr;
    return CreatePlot(&overview_);
}

HRESULT MultiView::CreatePlot(ISimplePlot** plot) {
    ComPtr<IUnknown> control;
    HRESULT hr = create_.control(kPlotProgId, &control);
    if (FAILED(hr))
        return hr;
    if (!control)
        return E_UNEXPECTED;
    return control->QueryInterface(ISimplePlot::iid, reinterpret_cast<void**>(plot));
}

HRESULT MultiView::GetIDsOfNames(const char* name, DISPID* dispid) {
    return MultiViewIdOfName(name, dispid);
}

HRESULT MultiView::Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant* result,
                          EXCEPINFO* excepInfo, UINT* argErr) {
    ComPtr<MultiView> hold(this);  // a member may let the caller's last reference go
    return InvokeMultiView(this, dispid, flags, params, result, excepInfo, argErr);
}

HRESULT MultiView::get_Path(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr();
    // No recording: no path (a null text, S_OK).
    if (IRecording* recording = group_.Recording())
        return recording->get_Path(pVal);
    return S_OK;
}

HRESULT MultiView::put_Path(const Bstr& newVal) {
    ComPtr<IRecording> recording;
    HRESULT hr = create_.recording(&recording);
    if (FAILED(hr))
        return hr;
    if (!recording)
        return E_UNEXPECTED;
    hr = recording->LoadFromFile(newVal);
    // A load that warned is shown all the same; a failed one leaves the view as it was.
    if (hr == S_OK || hr == S_FALSE) {
        put_Recording(recording.Get());
        path_ = newVal;
    }
    return hr;
}

HRESULT MultiView::get_Offset(LONG* pVal) {
    return GetProperty(group_.TimeOffset(), pVal);
}

HRESULT MultiView::put_Offset(LONG newVal) {
    ComPtr<MultiView> hold(this);  // a sink may let the last reference go
    group_.put_TimeOffset(newVal);
    const Variant args[] = {Variant::I4(newVal)};
    EXCEPINFO failure;
    // The container's answer changes nothing here; its failure is left for it to read.
    if (FAILED(events_.FireInvoke(DISPID_OnOffsetChange, args, &failure)))
        SetErrorInfoFrom(failure);
    return S_OK;
}

HRESULT MultiView::get_OverviewVisible(VARIANT_BOOL* pVal) {
    return GetFlag(overviewVisible_, pVal);
}

HRESULT MultiView::put_OverviewVisible(VARIANT_BOOL newVal) {
    return ShowPane(&overviewVisible_, newVal, &MultiViewWindow::SetOverviewVisible);
}

HRESULT MultiView::get_TabPagesVisible(VARIANT_BOOL* pVal) {
    return GetFlag(tabPagesVisible_, pVal);
}

HRESULT MultiView::put_TabPagesVisible(VARIANT_BOOL newVal) {
    return ShowPane(&tabPagesVisible_, newVal, &MultiViewWindow::SetTabPagesVisible);
}

HRESULT MultiView::ShowPane(bool* shown, VARIANT_BOOL newVal, void (MultiViewWindow::*show)(bool)) {
    PutFlag(*shown, newVal);
    if (window_)
        (window_->*show)(*shown);
    return S_OK;
}

HRESULT MultiView::get_MainPlot(ISimplePlot** pVal) {
    return CopyOut(mainPlot_.Get(), pVal);
}

HRESULT MultiView::get_Overview(ISimplePlot** pVal) {
    return CopyOut(overview_.Get(), pVal);
}

HRESULT MultiView::AddTabbedControl(const Bstr& caption, const Bstr& progId, IDispatch** retVal) {
    if (!retVal)
        return E_POINTER;
    *retVal = nullptr;
    if (caption.IsNull() || progId.IsEmpty())
        return E_INVALIDARG;
    ComPtr<IUnknown> control;
    HRESULT hr = create_.control(progId.Str(), &control);
    if (FAILED(hr))
        return hr;
    ComPtr<IDispatch> dispatch;
    if (!control || FAILED(hr = control->QueryInterface(IID_IDispatch, dispatch.AsVoidOut())))
        return control ? hr : E_UNEXPECTED;
    pages_.push_back(Page{caption.Str(), control});
    if (window_)
        window_->AddPage(QString::fromStdString(caption.Str()), control.Get());
    // A page that is a view follows the recording and the offset, and reports its moves.
    ComPtr<IVisual> visual;
    if (SUCCEEDED(control->QueryInterface(IVisual::iid, visual.AsVoidOut())) && visual)
        group_.AddVisual(caption, visual.Get());
    *retVal = dispatch.Detach();
    return S_OK;
}

HRESULT MultiView::get_Configuration(IViewConfiguration** pVal) {
    if (!pVal)
        return E_POINTER;
    return configuration_.CopyTo(pVal);
}

HRESULT MultiView::Reset() {
    ComPtr<MultiView> hold(this);
    // The event rows shown now outlive the traces that go: the new layout takes them again
    // instead of making them anew.
    const auto rows = EventRowSource::Shown();
    group_.RemoveAll();
    RemoveAllPages();
    // The layout's own trouble is not the caller's: what could be built is shown.
    configuration_->Init(this);
    return S_OK;
}

HRESULT MultiView::Init() {
    if (mainPlot_)
        group_.AddVisual(Bstr("mainplot"), mainPlot_.Get());
    if (overview_)
        group_.AddVisual(Bstr("overview"), overview_.Get());
    return S_OK;
}

HRESULT MultiView::get_Recording(IRecording** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = ComPtr<IRecording>(group_.Recording()).Detach();
    return S_OK;
}

HRESULT MultiView::put_Recording(IRecording* newVal) {
    if (HRESULT hr = group_.put_Recording(newVal); FAILED(hr))
        return hr;
    return Reset();
}

HRESULT MultiView::get_TimeOffset(LONG* pVal) {
    return get_Offset(pVal);
}

HRESULT MultiView::put_TimeOffset(LONG newVal) {
    return group_.put_TimeOffset(newVal);
}

HRESULT MultiView::CreateWidget(QWidget* parent, QWidget** widget) {
    if (!widget)
        return E_POINTER;
    *widget = nullptr;
    if (window_)
        return E_UNEXPECTED;
    window_ = CreateMultiViewWindow(this, *this, parent);
    window_->SetOverviewVisible(overviewVisible_);
    window_->SetTabPagesVisible(tabPagesVisible_);
    *widget = window_->Widget();
    // A window made again after the first one went: the pages and members come back.
    if (group_.Recording())
        Reset();
    else
        for (const Page& page : pages_)
            window_->AddPage(QString::fromStdString(page.caption), page.control.Get());
    return S_OK;
}

HRESULT MultiView::TimeOffsetChanged(LONG offset) {
    return put_Offset(offset);
}

QWidget* MultiView::Widget() const {
    return window_ ? window_->Widget() : nullptr;
}

void MultiView::WindowGone(const MultiViewWindow* window) {
    if (window_ != window)
        return;
    window_ = nullptr;
    // Nothing the window showed keeps reporting to the view.
    group_.RemoveAll();
}

void MultiView::RemoveAllPages() {
    if (window_)
        window_->RemoveAllPages();
    pages_.clear();
}

}  // namespace vora::visual
