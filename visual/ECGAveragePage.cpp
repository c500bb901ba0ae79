/*
 * A widget that draws an ECGAverageView by wrapping its QPainter in a QPainterDc and handing the
 * view the widget's whole rectangle.
 */
#include "visual/ECGAveragePage.h"

#include <QPainter>

#include "platform/gdi-qt/QPainterDc.h"
#include "visual/ECGAverageView.h"

namespace vora::visual {

ECGAveragePage::ECGAveragePage(ECGAverageView* view, QWidget* parent)
    : QWidget(parent), view_(view) {
    // Every paint covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ECGAveragePage::~ECGAveragePage() {
    // The view is told the widget is gone before its reference is released.
    view_->OnPageGone(this);
}

void ECGAveragePage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    vora::gdi::QPainterDc dc(painter);
    view_->Draw(dc, RECT{0, 0, width(), height()});
}

}  // namespace vora::visual
