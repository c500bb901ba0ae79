#pragma once
// The widget of the ECG average view: paints the view into its whole area.
#include <QWidget>

#include "platform/com/ComPtr.h"

namespace vora::visual {

class ECGAverageView;

class ECGAveragePage final : public QWidget {
  public:
    // Holds a reference on the view while the widget lives.
    ECGAveragePage(ECGAverageView* view, QWidget* parent);
    ~ECGAveragePage() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ComPtr<ECGAverageView> view_;
};

}  // namespace vora::visual
