#pragma once
// Dialog layouts are given in dialog units: a quarter of the font's average character
// width across, an eighth of its height down. The arithmetic is pure, so the layout
// follows whatever font the dialog is shown in; where a text of that font needs more
// room than its control has, the whole dialog grows across until every text fits.
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

struct DialogBaseUnits {
    int averageCharWidth = 6;
    int charHeight = 13;

    friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

// Rounded to the nearest pixel, as dialog templates are.
QRect DialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int width, int height);

// The average width of the 52 Latin letters, rounded, and the line height: what dialog
// templates measure, rather than the font's nominal average (which is narrower than real
// text, so texts sized by it are cut).
DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

// `base` widened, if need be, so that `neededPixels` fit in `widthUnits` dialog units.
DialogBaseUnits WidenToFit(DialogBaseUnits base, int widthUnits, int neededPixels);

// Places the controls of one dialog in its font's dialog units.
class DialogLayout {
  public:
    // The dialog's size in dialog units.
    DialogLayout(QWidget& dialog, int width, int height);

    // `widestText` is a text a label will show later that needs more room than its
    // present one (a status line, for instance).
    void Place(QWidget* control, int x, int y, int width, int height,
               const QString& widestText = {});
    // Sets every control's geometry and the dialog's fixed size. Call once all are placed.
    void Apply();

    const DialogBaseUnits& BaseUnits() const { return base_; }

  private:
    struct Placement {
        QWidget* control;
        QRect units;
        QString widestText;
    };
    static int NeededWidth(const Placement& placement);

    QWidget& dialog_;
    int width_;
    int height_;
    std::vector<Placement> placements_;
    DialogBaseUnits base_;
};
