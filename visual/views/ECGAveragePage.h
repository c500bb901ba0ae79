#pragma once
// The widget of the ECG average view: paints the view into its whole area.
#include <QWidget>

#include "platform/com/ComPtr.h"
#include "visual/views/ECGAverageDrawing.h"

namespace vora::visual {

class ECGAveragePage final : public QWidget {
  public:
    // Holds a reference on control (the view's object) while the widget lives.
    ECGAveragePage(ECGAverageDrawing& view, IUnknown* control, QWidget* parent);
    ~ECGAveragePage() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ECGAverageDrawing& view_;
    ComPtr<IUnknown> control_;
};

}  // namespace vora::visual
