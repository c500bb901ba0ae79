#pragma once
// What the composite view asks of its window and the window of the view, and how the view
// makes its window: the two meet only here and through IMultiView, so neither includes the
// other.
#include "interfaces/VorVisual.h"

class QString;
class QWidget;

namespace vora::visual {

class MultiViewWindow {
  public:
    virtual QWidget* Widget() = 0;
    virtual void SetOverviewVisible(bool visible) = 0;
    virtual void SetTabPagesVisible(bool visible) = 0;
    // A page for the control: its own widget when it offers one, else an empty page.
    virtual void AddPage(const QString& caption, IUnknown* control) = 0;
    virtual void RemoveAllPages() = 0;

  protected:
    ~MultiViewWindow() = default;
};

class MultiViewWindowHost {
  public:
    // The window is being destroyed.
    virtual void WindowGone(const MultiViewWindow* window) = 0;

  protected:
    ~MultiViewWindowHost() = default;
};

// The window of view under parent, with the view's two plots' widgets inside; it holds a
// reference on view until it is gone and then tells host.
MultiViewWindow* CreateMultiViewWindow(IMultiView* view, MultiViewWindowHost& host,
                                       QWidget* parent);

}  // namespace vora::visual
