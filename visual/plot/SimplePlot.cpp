/*
 * A chart control whose scale, aspect and position live in its PlotController, with one
 * PlotManager serving both as the manager it hands out and as the chart it paints and queries.
 * Setters store a value and ask the controller's current view, the widget from CreateWidget, to
 * repaint everything. With no widget nothing repaints, and the next paint shows the state. The
 * widget calls back PaintChart, Query, FireOffsetChanged and WindowGone, and WindowGone detaches
 * it from the controller.
 */
#include "visual/plot/SimplePlot.h"

#include <QWidget>

#include "platform/com/ComCreate.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/OleColor.h"
#include "visual/chart/PropertyAccess.h"
#include "visual/plot/PlotManager.h"

namespace vora::visual {

SimplePlot::SimplePlot() = default;

SimplePlot::~SimplePlot() {
    // A widget that outlives its plot cannot exist (it holds the plot), but the controller
    // must never point at a widget that is gone.
    controller_.SetView(nullptr);
}

// On failure the HRESULT is returned and manager_, chart_ and the controller keep their empty
// values; on success the controller, made with no manager, is replaced by one bound to the new
// manager.
HRESULT SimplePlot::FinalConstruct() {
    ComPtr<PlotManager> manager;
    if (HRESULT hr = PlotManager::TryCreateObject(&manager); FAILED(hr))
        return hr;
    manager_ = manager;
    chart_ = manager;
    controller_ = PlotController(manager_.Get());
    return S_OK;
}

// The colour is not checked here: one that cannot be translated is painted as white by PaintChart.
HRESULT SimplePlot::put_BackColor(OLE_COLOR clr) {
    backColor_ = clr;
    Repaint();
    return S_OK;
}

HRESULT SimplePlot::get_BackColor(OLE_COLOR* pclr) {
    return GetProperty(backColor_, pclr);
}

HRESULT SimplePlot::put_ForeColor(OLE_COLOR clr) {
    foreColor_ = clr;
    Repaint();
    return S_OK;
}

HRESULT SimplePlot::get_ForeColor(OLE_COLOR* pclr) {
    return GetProperty(foreColor_, pclr);
}

HRESULT SimplePlot::get_TimeScale(LONG* pVal) {
    return GetProperty(controller_.Scale().value, pVal);
}

// The controller decides whether the scale is taken: for example, 0 gives E_INVALIDARG and leaves
// the scale as it was.
HRESULT SimplePlot::put_TimeScale(LONG newVal) {
    return controller_.SetScale(MsPerPixel{newVal});
}

HRESULT SimplePlot::get_Offset(LONG* pVal) {
    return GetProperty(controller_.Offset(), pVal);
}

// A program's offset is not reported as the user's move, so no TimeOffsetChanged follows.
HRESULT SimplePlot::put_Offset(LONG newVal) {
    controller_.PutOffset(newVal);
    return S_OK;
}

HRESULT SimplePlot::get_Aspect(LONG* pVal) {
    return GetProperty(controller_.Aspect().value, pVal);
}

HRESULT SimplePlot::put_Aspect(LONG newVal) {
    return controller_.SetAspect(MsPerMm{newVal});
}

HRESULT SimplePlot::get_Path(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr();
    // With no recording there is no path: an empty answer.
    return recording_ ? recording_->get_Path(pVal) : S_OK;
}

// The path is kept only after the file loads; on any failure the current recording and path stay.
HRESULT SimplePlot::put_Path(const Bstr& newVal) {
    ComPtr<IRecording> recording;
    if (HRESULT hr = CoCreateInstance(CLSID_Recording, &recording); FAILED(hr))
        return hr;
    const HRESULT hr = recording->LoadFromFile(newVal);
    if (FAILED(hr))
        return hr;
    put_Recording(recording.Get());
    path_ = newVal;
    return hr;
}

HRESULT SimplePlot::get_PlotManager(IPlotManager** pVal) {
    if (!pVal)
        return E_POINTER;
    return manager_.CopyTo(pVal);
}

// Setting the aspect to its own value makes the controller derive the scale from the current
// height again.
HRESULT SimplePlot::Redraw() {
    controller_.SetAspect(controller_.Aspect());
    Repaint();
    return S_OK;
}

HRESULT SimplePlot::get_Recording(IRecording** pVal) {
    if (!pVal)
        return E_POINTER;
    return recording_.CopyTo(pVal);
}

HRESULT SimplePlot::put_Recording(IRecording* newVal) {
    recording_ = newVal;
    Repaint();
    return S_OK;
}

// One widget at a time: widget_ is a QPointer, so it turns null once that widget is destroyed, and
// then another can be made.
HRESULT SimplePlot::CreateWidget(QWidget* parent, QWidget** widget) {
    if (!widget)
        return E_POINTER;
    *widget = nullptr;
    if (widget_)
        return E_UNEXPECTED;
    widget_ = CreatePlotWindow(*this, static_cast<ISimplePlot*>(this), parent);
    *widget = widget_;
    return S_OK;
}

HRESULT SimplePlot::Updated(LONG t1, LONG) {
    return put_Offset(t1);
}

// Only the columns asked for are filled, over the whole client height, before the chart plots them
// with the fore colour.
void SimplePlot::PaintChart(vora::gdi::DeviceContext& dc, LONG left, LONG right) {
    COLORREF back = 0;
    if (FAILED(vora::gdi::TranslateOleColor(backColor_, &back)))
        back = 0x00FFFFFF;
    dc.SetBkColor(back);
    dc.FillRect(RECT{left, 0, right, controller_.ClientHeight()},
                vora::gdi::CreateSolidBrush(back));
    DrawInfo di;
    di.hdc = &dc;
    di.color = foreColor_;
    chart_->Plot(controller_.PaintInfo(left, right), di);
}

HRESULT SimplePlot::Query(vora::gdi::DeviceContext& dc, LONG x, LONG y, Variant* result) {
    DrawInfo di;
    di.hdc = &dc;
    return chart_->Query(controller_.HoverInfo(), di, x, y, result);
}

void SimplePlot::FireOffsetChanged(LONG offset) {
    ComPtr<SimplePlot> hold(this);  // a sink may drop the last reference
    visualEvents_.Fire([&](_IVisualEvents& sink) {
        sink.TimeOffsetChanged(offset);
        return S_OK;
    });
}

// The view is dropped even when window is not the recorded widget.
void SimplePlot::WindowGone(const QWidget* window) {
    if (widget_ == window || !widget_)
        widget_ = nullptr;
    controller_.SetView(nullptr);
}

void SimplePlot::Repaint() {
    if (PlotControllerView* view = controller_.View())
        view->RepaintAll();
}

}  // namespace vora::visual
