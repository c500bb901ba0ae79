#pragma once
// The "Trace Settings" page of the preferences: the heart-rate scale, a list whose position is
// the setting (30-240 bpm first), and the paper speed, a list of the speeds offered in order.
#include <QWidget>

#include "interfaces/VorVisual.h"

class QComboBox;

class CTracePropPage : public QWidget {
  public:
    static constexpr int kHRScaleList = 1001;
    static constexpr int kTimeScaleList = 1002;

    // Shows the settings' scales; a stored value outside the lists selects nothing.
    CTracePropPage(IViewConfiguration& settings, QWidget* parent = nullptr);

    // Writes back the list choices. A list without a selection writes nothing, so a value
    // the lists cannot show stays as stored.
    void Apply();

  private:
    IViewConfiguration& settings_;
    QComboBox* hrScale_;
    QComboBox* paperSpeed_;
};
