/*
 * Widget of the ECG average: each paint passes a QPainter-backed device context and the full
 * widget rectangle to the drawing.
 */
#include "visual/views/ECGAveragePage.h"

#include <QPainter>

#include "platform/gdi-qt/QPainterDc.h"

namespace vora::visual {

QWidget* CreateECGAveragePage(ECGAverageDrawing& drawing, IUnknown* control, QWidget* parent) {
    return new ECGAveragePage(drawing, control, parent);
}

ECGAveragePage::ECGAveragePage(ECGAverageDrawing& view, IUnknown* control, QWidget* parent)
    : QWidget(parent), view_(view), control_(control) {
    // Every paint covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// This runs before control_ is released, so the view is still alive to hear it.
ECGAveragePage::~ECGAveragePage() {
    view_.PageGone(this);
}

void ECGAveragePage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    vora::gdi::QPainterDc dc(painter);
    view_.Draw(dc, RECT{0, 0, width(), height()});
}

}  // namespace vora::visual
