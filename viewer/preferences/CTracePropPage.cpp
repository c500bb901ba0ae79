/*
 * Fills two lists, the heart-rate scales and the offered paper speeds, and selects the entries
 * that match the stored settings. Apply writes the selected entries back. The paper-speed list is
 * built from kOffered in order, so list position i and kOffered[i] stand for the same speed in
 * both directions.
 */
#include "viewer/preferences/CTracePropPage.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <iterator>

#include "interfaces/ChartContract.h"
#include "platform/ui-qt/DialogUnits.h"

namespace {

namespace paper_speed = vora::chart::paper_speed;

QStringList PaperSpeedItems() {
    QStringList items;
    for (const LONG cmPerMinute : paper_speed::kOffered) {
        items << QString::number(cmPerMinute) + " cm/min";
    }
    return items;
}

// The list position of a speed; -1 for one the list does not offer.
int PaperSpeedIndex(LONG cmPerMinute) {
    // Example: a stored speed at the third place of kOffered gives 2. A speed missing from
    // kOffered reaches the end iterator and gives -1, which clears the list's selection.
    const auto* at =
        std::find(std::begin(paper_speed::kOffered), std::end(paper_speed::kOffered), cmPerMinute);
    return at == std::end(paper_speed::kOffered)
               ? -1
               : static_cast<int>(at - std::begin(paper_speed::kOffered));
}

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
    paperSpeed_ = MakeList(this, kTimeScaleList, PaperSpeedItems());
    layout.Place(paperSpeed_, 7, 72, 120, 14);
    layout.Apply();

    EHRScale hr = hrs50to210;
    settings_.get_HRScaleType(&hr);
    // The scale value itself serves as the list position. Any value besides the two listed ones
    // selects nothing rather than a wrong entry.
    hrScale_->setCurrentIndex(hr == hrs30to240 || hr == hrs50to210 ? hr : -1);
    LONG cmPerMinute = 0;
    settings_.get_TimeScale(&cmPerMinute);
    paperSpeed_->setCurrentIndex(PaperSpeedIndex(cmPerMinute));
}

void CTracePropPage::Apply() {
    if (hrScale_->currentIndex() >= 0) {
        settings_.put_HRScaleType(static_cast<EHRScale>(hrScale_->currentIndex()));
    }
    const int speed = paperSpeed_->currentIndex();
    // The bound check keeps a list position past the end of kOffered from indexing outside it.
    if (speed >= 0 && speed < static_cast<int>(std::size(paper_speed::kOffered))) {
        settings_.put_TimeScale(paper_speed::kOffered[speed]);
    }
}
