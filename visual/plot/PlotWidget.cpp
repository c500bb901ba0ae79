#include "visual/plot/PlotWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "platform/gdi-qt/QPainterDc.h"
#include "visual/chart/EventRowSource.h"
#include "visual/render/PlainTooltip.h"
#include "visual/views/CPopupWindow.h"

namespace vora::visual {
namespace {

// Qt calls event handlers from its event loop, which an exception must never reach: a
// failing draw, query or sink shows nothing and the plot goes on.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

PlotKey ToPlotKey(int key) {
    switch (key) {
        case Qt::Key_PageUp:
            return PlotKey::PageUp;
        case Qt::Key_PageDown:
            return PlotKey::PageDown;
        case Qt::Key_Left:
            return PlotKey::Left;
        case Qt::Key_Right:
            return PlotKey::Right;
        default:
            return PlotKey::Other;
    }
}

bool ToScrollAction(int action, PlotScrollAction* out) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            *out = PlotScrollAction::LineLeft;
            return true;
        case QAbstractSlider::SliderSingleStepAdd:
            *out = PlotScrollAction::LineRight;
            return true;
        case QAbstractSlider::SliderPageStepSub:
            *out = PlotScrollAction::PageLeft;
            return true;
        case QAbstractSlider::SliderPageStepAdd:
            *out = PlotScrollAction::PageRight;
            return true;
        case QAbstractSlider::SliderToMinimum:
            *out = PlotScrollAction::Top;
            return true;
        case QAbstractSlider::SliderToMaximum:
            *out = PlotScrollAction::Bottom;
            return true;
        case QAbstractSlider::SliderMove:
            *out = PlotScrollAction::Thumb;
            return true;
        default:
            return false;
    }
}

}  // namespace

QWidget* CreatePlotWindow(PlotWindowHost& host, IUnknown* control, QWidget* parent) {
    return new PlotWidget(host, control, parent);
}

PlotWidget::PlotWidget(PlotWindowHost& plot, IUnknown* control, QWidget* parent)
    : QWidget(parent),
      plot_(plot),
      control_(control),
      bar_(new QScrollBar(Qt::Horizontal, this)),
      popup_(new CPopupWindow(this)) {
    // Every pixel of the chart is painted, so nothing is erased first, and scrolling can
    // move what is on screen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // There before the first paint, so that whoever follows the window knows its chart by it.
    setProperty(kChartRowsPendingProperty, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    bar_->setSingleStep(1);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->installEventFilter(this);
    connect(bar_, &QAbstractSlider::actionTriggered, this,
            [this](int action) { Guarded([&] { OnScrollAction(action); }); });
    hoverTimer_.setSingleShot(true);
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { HoverAt(hoverPoint_); });
    plot_.Controller().SetView(this);
    RangeChanged(plot_.Controller().Range());
}

PlotWidget::~PlotWidget() {
    if (tipShown_)
        QToolTip::hideText();
    plot_.WindowGone(this);
}

QRect PlotWidget::ClientRect() const {
    return QRect(0, 0, width(), std::max(height() - bar_->sizeHint().height(), 0));
}

void PlotWidget::HoverAt(QPoint client) {
    if (tipShown_)
        return;
    Guarded([&] {
        const QRect area = ClientRect();
        // A device to measure with, at the screen's resolution; the traces select their
        // fonts into it to find what lies under the point.
        QImage measure(1, 1, QImage::Format_RGB32);
        QPainter painter(&measure);
        vora::gdi::QPainterDc dc(painter, SIZE{area.width(), area.height()}, logicalDpiX(),
                                 logicalDpiY(), false);
        Variant result;
        if (plot_.Query(dc, client.x(), client.y(), &result) != S_OK)
            return;
        const QPoint global = mapToGlobal(client);
        if (result.vt() == VT_UNKNOWN && SUCCEEDED(popup_->SetDrawable(result.punkVal()))) {
            popup_->ShowAt(global.x(), global.y());
            return;
        }
        Variant text;
        if (FAILED(Variant::ChangeType(&text, result, 0, VT_BSTR)) || text.bstrVal().Str().empty())
            return;
        QToolTip::showText(global + QPoint(kTipOffset, kTipOffset),
                           PlainTooltip(QString::fromStdString(text.bstrVal().Str())), this);
        tipShown_ = true;
    });
}

void PlotWidget::ScrollContents(LONG dx) {
    HideHover();
    const QRect area = ClientRect();
    if (area.isEmpty())
        return;
    if (dx <= -area.width() || dx >= area.width())
        update(area);
    else
        scroll(dx, 0, area);
}

void PlotWidget::RepaintAll() {
    HideHover();
    update(ClientRect());
}

void PlotWidget::RowsCame() {
    --rowsAwaited_;
    setProperty(kChartRowsPendingProperty, rowsAwaited_ > 0);
    RepaintAll();
}

void PlotWidget::RangeChanged(const PlotScrollRange& range) {
    const QSignalBlocker block(bar_);
    bar_->setRange(range.minimum, range.maximum);
    bar_->setPageStep(std::max<LONG>(range.page, 1));
    bar_->setValue(range.position);
    bar_->setEnabled(range.minimum < range.maximum);
}

void PlotWidget::UserMoved(LONG offset) {
    plot_.FireOffsetChanged(offset);
}

void PlotWidget::paintEvent(QPaintEvent* event) {
    // The area under the scroll bar is the bar's.
    const QRect columns = event->rect() & ClientRect();
    if (!columns.isEmpty())
        Guarded([&] { Paint(columns); });
}

void PlotWidget::Paint(const QRect& columns) {
    const QRect area = ClientRect();
    if (area.isEmpty())
        return;
    if (buffer_.size() != area.size()) {
        buffer_ = QImage(area.size(), QImage::Format_RGB32);
        if (buffer_.isNull())
            return;
    }
    const int left = std::max(columns.left(), 0);
    const int right = std::min(columns.left() + columns.width(), area.width());
    if (left >= right)
        return;
    {
        // The window never waits for event rows still being made: it paints the rest now
        // and all of it again when they come.
        EventRowsLater later([window = QPointer<PlotWidget>(this)] {
            if (window)
                window->RowsCame();
        });
        QPainter painter(&buffer_);
        vora::gdi::QPainterDc dc(painter, SIZE{area.width(), area.height()}, logicalDpiX(),
                                 logicalDpiY(), false);
        plot_.PaintChart(dc, left, right);
        rowsAwaited_ += later.MissingCount();
        setProperty(kChartRowsPendingProperty, rowsAwaited_ > 0);
    }
    const QRect strip(left, 0, right - left, area.height());
    QPainter screen(this);
    screen.drawImage(strip, buffer_, strip);
}

void PlotWidget::resizeEvent(QResizeEvent*) {
    Guarded([&] {
        const int barHeight = bar_->sizeHint().height();
        bar_->setGeometry(0, std::max(height() - barHeight, 0), width(), barHeight);
        const QRect area = ClientRect();
        plot_.Controller().Resize(area.width(), area.height());
    });
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
    // Ctrl keys belong to the container (its shortcuts); every other key is the plot's.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    event->accept();
    Guarded([&] {
        plot_.Controller().KeyDown(ToPlotKey(event->key()), std::max(event->count(), 1),
                                   event->modifiers().testFlag(Qt::ShiftModifier), false);
    });
}

void PlotWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Some platforms turn a wheel with Shift into a horizontal one.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    Guarded(
        [&] { plot_.Controller().Wheel(delta, event->modifiers().testFlag(Qt::ShiftModifier)); });
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at == lastMouse_)
        return;
    lastMouse_ = at;
    hoverPoint_ = at;
    hoverTimer_.start(kHoverMs);
    HideHover();
}

void PlotWidget::leaveEvent(QEvent*) {
    hoverTimer_.stop();
}

bool PlotWidget::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the scroll bar moves the plot as it does anywhere else on it.
    if (watched == bar_ && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlotWidget::OnScrollAction(int action) {
    PlotScrollAction a;
    if (!ToScrollAction(action, &a))
        return;
    PlotController& c = plot_.Controller();
    c.ScrollBar(a, bar_->sliderPosition());
    // The bar shows where the plot is, also when the plot did not move.
    RangeChanged(c.Range());
}

void PlotWidget::HideHover() {
    if (tipShown_) {
        QToolTip::hideText();
        tipShown_ = false;
    }
    if (popup_->isVisible())
        popup_->hide();
}

}  // namespace vora::visual
