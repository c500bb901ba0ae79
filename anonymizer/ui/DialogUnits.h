#pragma once
// Dialog layouts are given in dialog units: a quarter of the font's average character
// width across, an eighth of its height down. The arithmetic is pure, so the layout
// follows whatever font the platform gives the dialog.
#include <QFontMetrics>
#include <QRect>
#include <QWidget>

struct DialogBaseUnits {
    int averageCharWidth = 6;
    int charHeight = 13;
};

inline QRect DialogUnitsToPixels(const DialogBaseUnits& base, int x, int y, int width, int height) {
    const auto across = [&base](int units) { return units * base.averageCharWidth / 4; };
    const auto down = [&base](int units) { return units * base.charHeight / 8; };
    return QRect(across(x), down(y), across(width), down(height));
}

// Places the controls of one dialog by dialog units of that dialog's font.
class DialogLayout {
  public:
    explicit DialogLayout(QWidget& dialog) : dialog_(dialog) {
        const QFontMetrics metrics(dialog.font());
        base_ = {metrics.averageCharWidth(), metrics.height()};
    }
    void Place(QWidget* control, int x, int y, int width, int height) const {
        control->setGeometry(DialogUnitsToPixels(base_, x, y, width, height));
    }
    void FixSize(int width, int height) const {
        dialog_.setFixedSize(DialogUnitsToPixels(base_, 0, 0, width, height).size());
    }

  private:
    QWidget& dialog_;
    DialogBaseUnits base_;
};
