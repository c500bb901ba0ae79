#pragma once
// What the painter DC's tests share: the application object that fonts need, a canvas
// image with a DC over it, and pixel probes.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>

#include "platform/gdi-qt/QPainterDc.h"

namespace vora::gdi::testing {

inline void EnsureApplication() {
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "vora_gdi_qt_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication* app = new QGuiApplication(argc, argv);
        (void)app;
    }
}

// A light blue, so that white and grey strokes show.
constexpr COLORREF kCanvas = RGB(200, 220, 255);

// Draws on a fresh canvas of the given size and resolution and returns the pixels.
inline QImage Paint(const std::function<void(DeviceContext&)>& draw, QSize size = {40, 40},
                    int dpi = 96) {
    EnsureApplication();
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(QColor(GetRValue(kCanvas), GetGValue(kCanvas), GetBValue(kCanvas)));
    QPainter painter(&img);
    {
        QPainterDc dc(painter);
        draw(dc);
    }
    painter.end();
    return img;
}

inline COLORREF Pixel(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The bounding box of the pixels that differ clearly from the canvas; null when none do.
inline QRect InkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const COLORREF c = Pixel(img, x, y);
            const int diff = std::abs(GetRValue(c) - GetRValue(kCanvas)) +
                             std::abs(GetGValue(c) - GetGValue(kCanvas)) +
                             std::abs(GetBValue(c) - GetBValue(kCanvas));
            if (diff > 120)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace vora::gdi::testing
