#pragma once
// The "Patient Data" page of the preferences: whether the information page shows the
// patient's name and id.
#include <QWidget>

#include "interfaces/VorVisual.h"

class QRadioButton;

class CPatientPropPage : public QWidget {
  public:
    static constexpr int kDisplay = 1009;
    static constexpr int kDoNotDisplay = 1010;

    CPatientPropPage(IViewConfiguration& settings, QWidget* parent = nullptr);

    void Apply();

  private:
    IViewConfiguration& settings_;
    QRadioButton* display_;
    QRadioButton* doNotDisplay_;
};
