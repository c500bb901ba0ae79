#pragma once
// The preferences: a sheet of two pages, "Trace Settings" and "Patient Data", over one
// settings object. OK and Cancel only; the caller runs it and applies the pages on OK.
#include <QDialog>

#include "interfaces/VorVisual.h"

class CPatientPropPage;
class CTracePropPage;
class QTabWidget;

class CPrefPropSheet : public QDialog {
  public:
    CPrefPropSheet(IViewConfiguration& settings, QWidget* parent = nullptr);

    // Writes every page's choices into the settings object.
    void Apply();

    QTabWidget* Pages() const { return pages_; }

  private:
    QTabWidget* pages_;
    CTracePropPage* trace_;
    CPatientPropPage* patient_;
};
