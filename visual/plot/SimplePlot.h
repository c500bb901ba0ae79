#pragma once
// The scrolling chart control: one plot manager painted through its widget, scrolled and
// zoomed by keys, scroll bar and wheel, with the value or object under a resting mouse. Its
// state (scale, aspect, position) lives in its controller and holds with or without a
// widget; the widget hands the controller its size and input.
//
// TimeOffsetChanged is fired for every move the user makes and for no other.
#include <QPointer>

#include "interfaces/Storage.h"
#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/PropertyNotifySink.h"
#include "platform/gdi/DeviceContext.h"
#include "visual/plot/PlotController.h"
#include "visual/plot/PlotWindow.h"

namespace vora::visual {

class SimplePlot final
    : public ComObject<SimplePlot, ISimplePlot, IVisual, IWindowedControl, _IRecordingEvents,
                       ConnectionPointContainer, ProvideClassInfo2<void>>,
      public PlotWindowHost {
  public:
    SimplePlot();
    ~SimplePlot() override;
    HRESULT FinalConstruct();

    // ISimplePlot
    HRESULT put_BackColor(OLE_COLOR clr) override;
    HRESULT get_BackColor(OLE_COLOR* pclr) override;
    HRESULT put_ForeColor(OLE_COLOR clr) override;
    HRESULT get_ForeColor(OLE_COLOR* pclr) override;
    HRESULT get_TimeScale(LONG* pVal) override;
    HRESULT put_TimeScale(LONG newVal) override;
    HRESULT get_Offset(LONG* pVal) override;
    HRESULT put_Offset(LONG newVal) override;
    HRESULT get_Aspect(LONG* pVal) override;
    HRESULT put_Aspect(LONG newVal) override;
    HRESULT get_Path(Bstr* pVal) override;
    HRESULT put_Path(const Bstr& newVal) override;
    HRESULT get_PlotManager(IPlotManager** pVal) override;
    HRESULT Redraw() override;

    // IVisual
    HRESULT get_Recording(IRecording** pVal) override;
    HRESULT put_Recording(IRecording* newVal) override;
    HRESULT get_TimeOffset(LONG* pVal) override { return get_Offset(pVal); }
    HRESULT put_TimeOffset(LONG newVal) override { return put_Offset(newVal); }

    // IWindowedControl
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override;

    // _IRecordingEvents: never subscribed by the plot itself.
    HRESULT Updated(LONG t1, LONG t2) override;
    HRESULT TracksAvailable() override { return S_OK; }

    // PlotWindowHost
    PlotController& Controller() override { return controller_; }
    void PaintChart(vora::gdi::DeviceContext& dc, LONG left, LONG right) override;
    HRESULT Query(vora::gdi::DeviceContext& dc, LONG x, LONG y, Variant* result) override;
    void FireOffsetChanged(LONG offset) override;
    void WindowGone(const QWidget* window) override;

  private:
    void Repaint();

    ComPtr<IPlotManager> manager_;
    ComPtr<IPlottable> chart_;
    PlotController controller_{nullptr};
    OLE_COLOR backColor_ = 0x00FFFFFF;
    OLE_COLOR foreColor_ = 0;
    ComPtr<IRecording> recording_;
    Bstr path_;
    QPointer<QWidget> widget_;

    ConnectionPoint<_IVisualEvents> visualEvents_{this};
    ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};
};

}  // namespace vora::visual
