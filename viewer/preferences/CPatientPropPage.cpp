/*
 * Builds the Patient Data page from a wrapped note and two radio buttons, checks the button that
 * matches the settings object's patient-data flag, and writes the choice back only when Apply is
 * called.
 */
#include "viewer/preferences/CPatientPropPage.h"

#include <QLabel>
#include <QRadioButton>

#include "platform/ui-qt/DialogUnits.h"

namespace {

// The dialog's text breaks its line with a carriage return and line feed; a label breaks
// at the line feed alone.
QString DialogText(QString text) {
    return text.replace("\r\n", "\n");
}

// The id becomes the button's object name, so the control can be found by that number.
QRadioButton* MakeRadio(QWidget* page, int id, const char* text) {
    auto* radio = new QRadioButton(text, page);
    radio->setObjectName(QString::number(id));
    return radio;
}

}  // namespace

CPatientPropPage::CPatientPropPage(IViewConfiguration& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setWindowTitle("Patient Data");
    DialogLayout layout(*this, 212, 96);
    auto* note = new QLabel(
        DialogText(
            "If selected, patient data (name and ID) will be displayed\r\nin the Info view."),
        this);
    note->setWordWrap(true);
    layout.Place(note, 7, 7, 198, 18);
    display_ = MakeRadio(this, kDisplay, "Display patient data");
    layout.Place(display_, 7, 34, 150, 10);
    doNotDisplay_ = MakeRadio(this, kDoNotDisplay, "Do not display patient data");
    layout.Place(doNotDisplay_, 7, 48, 150, 10);
    layout.Apply();

    VARIANT_BOOL shown = VARIANT_FALSE;
    settings_.get_DisplayPatientInfo(&shown);
    // A stored value other than VARIANT_TRUE or VARIANT_FALSE checks neither button; Apply then
    // writes VARIANT_FALSE, since only a checked Display writes VARIANT_TRUE.
    display_->setChecked(shown == VARIANT_TRUE);
    doNotDisplay_->setChecked(shown == VARIANT_FALSE);
}

void CPatientPropPage::Apply() {
    settings_.put_DisplayPatientInfo(display_->isChecked() ? VARIANT_TRUE : VARIANT_FALSE);
}
