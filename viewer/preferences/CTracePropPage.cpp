#include "viewer/preferences/CTracePropPage.h"

#include <QComboBox>
#include <QLabel>

#include "platform/ui-qt/DialogUnits.h"

namespace {

constexpr int kPaperSpeeds = 3;

QComboBox* MakeList(QWidget* page, int id, const QStringList& items) {
    auto* list = new QComboBox(page);
    list->setObjectName(QString::number(id));
    list->addItems(items);
    return list;
}

}  // namespace

CTracePropPage::CTracePropPage(IViewConfiguration& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setWindowTitle("Trace Settings");
    DialogLayout layout(*this, 212, 96);
    auto* note = new QLabel(
        "The actual size of the trace will differ dependning on screen size and resolution.", this);
    note->setWordWrap(true);
    layout.Place(note, 7, 7, 198, 18);
    layout.Place(new QLabel("HR scale", this), 7, 32, 100, 8);
    hrScale_ = MakeList(this, kHRScaleList, {"30-240 bpm, 30 bpm/cm", "50-210 bpm, 20 bpm/cm"});
    layout.Place(hrScale_, 7, 42, 120, 14);
    layout.Place(new QLabel("Time scale", this), 7, 62, 100, 8);
    paperSpeed_ = MakeList(this, kTimeScaleList, {"1 cm/min", "2 cm/min", "3 cm/min"});
    layout.Place(paperSpeed_, 7, 72, 120, 14);
    layout.Apply();

    EHRScale hr = hrs50to210;
    settings_.get_HRScaleType(&hr);
    hrScale_->setCurrentIndex(hr == hrs30to240 || hr == hrs50to210 ? hr : -1);
    LONG cmPerMinute = 0;
    settings_.get_TimeScale(&cmPerMinute);
    paperSpeed_->setCurrentIndex(cmPerMinute >= 1 && cmPerMinute <= kPaperSpeeds ? cmPerMinute - 1
                                                                                 : -1);
}

void CTracePropPage::Apply() {
    if (hrScale_->currentIndex() >= 0) {
        settings_.put_HRScaleType(static_cast<EHRScale>(hrScale_->currentIndex()));
    }
    if (paperSpeed_->currentIndex() >= 0) {
        settings_.put_TimeScale(paperSpeed_->currentIndex() + 1);
    }
}
