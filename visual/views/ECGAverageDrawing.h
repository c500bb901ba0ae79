#pragma once
// What the ECG average page asks of the view it shows, and how the view makes that page: the
// view and its page meet only here, so neither includes the other.
#include "platform/com/Unknown.h"
#include "platform/gdi/DeviceContext.h"

class QWidget;

namespace vora::visual {

class ECGAverageDrawing {
  public:
    // Draws the page into rc.
    virtual HRESULT Draw(vora::gdi::DeviceContext& dc, const RECT& rc) = 0;
    // The page is being destroyed.
    virtual void PageGone(const QWidget* page) = 0;

  protected:
    ~ECGAverageDrawing() = default;
};

// The page of drawing under parent, painting it into its whole area; it holds a reference on
// control (the view's object) until it is gone.
QWidget* CreateECGAveragePage(ECGAverageDrawing& drawing, IUnknown* control, QWidget* parent);

}  // namespace vora::visual
