/*
 * Puts the trace and patient pages into tabs above an OK/Cancel box. Apply has each page write
 * into the one settings object both pages were built on. The dialog only accepts or rejects, so
 * nothing is written until the caller calls Apply.
 */
#include "viewer/preferences/CPrefPropSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "viewer/preferences/CPatientPropPage.h"
#include "viewer/preferences/CTracePropPage.h"

CPrefPropSheet::CPrefPropSheet(IViewConfiguration& settings, QWidget* parent)
    : QDialog(parent),
      pages_(new QTabWidget(this)),
      trace_(new CTracePropPage(settings)),
      patient_(new CPatientPropPage(settings)) {
    setWindowTitle("Preferences");
    setObjectName("preferences");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // addTab reparents each page to the tab widget, which is why the pages are built without a
    // parent.
    pages_->addTab(trace_, trace_->windowTitle());
    pages_->addTab(patient_, patient_->windowTitle());
    pages_->setCurrentIndex(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPrefPropSheet::Apply() {
    trace_->Apply();
    patient_->Apply();
}
