/*
 * Lays out a dialog in dialog units. Place records each control's rectangle. Apply then takes
 * pixel base units from the dialog's font and widens the average character width until each
 * text-showing control fits its width. It finally sets every geometry and the dialog's fixed size
 * from those units, so it must follow all Place calls.
 */
#include "platform/ui-qt/DialogUnits.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace {

// Rounds to the nearest pixel: 10 units at a base of 7 give (70 + 2) / 4 = 18.
int Scale(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}

}  // namespace

QRect DialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int width, int height) {
    // A horizontal unit is a quarter of the average character width; a vertical unit is an eighth
    // of the character height.
    return QRect(Scale(x, base.averageCharWidth, 4), Scale(y, base.charHeight, 8),
                 Scale(width, base.averageCharWidth, 4), Scale(height, base.charHeight, 8));
}

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics) {
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // letters / 26 is twice the mean width of one of the 52 letters, so (x + 1) / 2 rounds it: 364
    // pixels give 14, then 7.
    return {std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

DialogBaseUnits WidenToFit(DialogBaseUnits base, int widthUnits, int neededPixels) {
    // Zero units scale to zero pixels for any base, so the loop below could never reach a positive
    // need.
    if (widthUnits <= 0) {
        return base;
    }
    while (Scale(widthUnits, base.averageCharWidth, 4) < neededPixels) {
        ++base.averageCharWidth;
    }
    return base;
}

DialogLayout::DialogLayout(QWidget& dialog, int width, int height)
    : dialog_(dialog), width_(width), height_(height) {}

void DialogLayout::Place(QWidget* control, int x, int y, int width, int height,
                         const QString& widestText) {
    placements_.push_back({control, QRect(x, y, width, height), widestText});
}

// Only controls that show a text of their own ask for room; edits and frames take what
// they are given, and a wrapping label wraps.
int DialogLayout::NeededWidth(const Placement& placement) {
    QWidget* control = placement.control;
    const auto* label = qobject_cast<const QLabel*>(control);
    const bool showsText = (label != nullptr && !label->wordWrap()) ||
                           qobject_cast<const QAbstractButton*>(control) != nullptr ||
                           qobject_cast<const QGroupBox*>(control) != nullptr;
    if (!showsText) {
        return 0;
    }
    int needed = control->sizeHint().width();
    if (label != nullptr && !placement.widestText.isEmpty()) {
        // sizeHint reflects the current text only, so the widest text the label will show is
        // measured in its own font, plus margin and frame on both sides.
        const int border = 2 * (label->margin() + label->frameWidth());
        needed = std::max(
            needed, QFontMetrics(label->font()).horizontalAdvance(placement.widestText) + border);
    }
    return needed;
}

void DialogLayout::Apply() {
    // The style may change the font when it polishes the widgets: measure what is shown.
    dialog_.ensurePolished();
    base_ = BaseUnitsOf(QFontMetrics(dialog_.font()));
    for (const Placement& placement : placements_) {
        placement.control->ensurePolished();
        // The base only grows, so after this loop it fits every placement; a wider base also moves
        // and widens the other controls and the dialog.
        base_ = WidenToFit(base_, placement.units.width(), NeededWidth(placement));
    }
    for (const Placement& placement : placements_) {
        const QRect& u = placement.units;
        placement.control->setGeometry(
            DialogUnitsToPixels(base_, u.x(), u.y(), u.width(), u.height()));
    }
    dialog_.setFixedSize(DialogUnitsToPixels(base_, 0, 0, width_, height_).size());
}
