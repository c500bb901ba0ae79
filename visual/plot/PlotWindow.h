#pragma once
// What a plot's window asks of the plot it shows, and how the plot makes that window: the
// plot and its window meet only here and in the controller's PlotControllerView, so
// neither includes the other.
#include "interfaces/VorVisual.h"
#include "platform/com/Variant.h"
#include "platform/gdi/DeviceContext.h"
#include "visual/plot/PlotController.h"

class QWidget;

namespace vora::visual {

// True on a plot's window while its last paint went without event rows still being made;
// the window paints again when they come. False from the window's making until then.
inline constexpr char kChartRowsPendingProperty[] = "vora-chart-rows-pending";

class PlotWindowHost {
  public:
    // The plot's scale, aspect and position, which the window hands its size and input.
    virtual PlotController& Controller() = 0;
    // Paints the columns [left, right) of the client area.
    virtual void PaintChart(vora::gdi::DeviceContext& dc, LONG left, LONG right) = 0;
    // What lies at the client point; dc measures (the traces select fonts into it).
    virtual HRESULT Query(vora::gdi::DeviceContext& dc, LONG x, LONG y, Variant* result) = 0;
    // The user moved the plot; offset is the time now at the right edge.
    virtual void FireOffsetChanged(LONG offset) = 0;
    // The window is being destroyed.
    virtual void WindowGone(const QWidget* window) = 0;

  protected:
    ~PlotWindowHost() = default;
};

// The window of host under parent; it is the controller's view while it lives and holds a
// reference on control (the plot's object) until it is gone.
QWidget* CreatePlotWindow(PlotWindowHost& host, IUnknown* control, QWidget* parent);

}  // namespace vora::visual
