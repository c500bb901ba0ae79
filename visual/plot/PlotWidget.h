#pragma once
// The window of a plot: the chart painted through an off-screen image above a horizontal
// scroll bar, keys, wheel and scroll bar handed to the plot's controller, and the hover:
// after the mouse rests, the value under it as a tooltip or the object under it in the
// pop-up window. Both go when the chart moves or changes under a still mouse (every scroll,
// zoom, new scale or layout reaches the window as ScrollContents or RepaintAll), since what
// they name is no longer under the pointer; the next movement and rest show what is.
//
// Painting draws only the columns asked for into the image, kept while the size stays, and
// copies them; scrolling moves what is on screen and paints the strip that comes into view.
// No exception leaves an event handler: a failing draw or query shows nothing.
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "platform/com/ComPtr.h"
#include "visual/plot/PlotController.h"
#include "visual/plot/PlotWindow.h"

class QScrollBar;

namespace vora::visual {

class CPopupWindow;

class PlotWidget final : public QWidget, public PlotControllerView {
  public:
    // The system's default hover time.
    static constexpr int kHoverMs = 400;
    // The tooltip goes this far right of and below the mouse.
    static constexpr int kTipOffset = 15;

    // Holds a reference on control (the plot's object) while the widget lives.
    PlotWidget(PlotWindowHost& plot, IUnknown* control, QWidget* parent);
    ~PlotWidget() override;

    // The chart's area: the widget without the scroll bar.
    QRect ClientRect() const;
    QScrollBar* ScrollBar() const { return bar_; }
    CPopupWindow* Popup() const { return popup_; }
    bool TipShown() const { return tipShown_; }
    // What the mouse resting at a client point shows (what the hover timer runs).
    void HoverAt(QPoint client);

    // PlotControllerView
    void ScrollContents(LONG dx) override;
    void RepaintAll() override;
    void RangeChanged(const PlotScrollRange& range) override;
    void UserMoved(LONG offset) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Paint(const QRect& columns);
    // Event rows a paint went without have come.
    void RowsCame();
    void OnScrollAction(int action);
    void HideHover();

    PlotWindowHost& plot_;
    ComPtr<IUnknown> control_;
    QScrollBar* bar_;
    CPopupWindow* popup_;
    QImage buffer_;
    QTimer hoverTimer_;
    QPoint lastMouse_{-1, -1};
    QPoint hoverPoint_;
    bool tipShown_ = false;
    size_t rowsAwaited_ = 0;  // sources of event rows that paints went without
};

}  // namespace vora::visual
