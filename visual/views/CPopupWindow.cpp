/*
 * Shows the hover pop-up. SetDrawable holds an object's ISimpleDraw, and ShowAt asks that object
 * for its size. ShowAt then places the pop-up with PlacePopup inside the screen under the point,
 * shapes the window to the pointer and body, and starts the fade timer. Each timer tick raises the
 * opacity through FadeStep. Paints fill and frame the same shape and let the object draw into the
 * body. The geometry_ that ShowAt sets is what paintEvent reads, so SetDrawable must come before
 * ShowAt.
 */
#include "visual/views/CPopupWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QScreen>

#include "platform/gdi-qt/QPainterDc.h"
#include "visual/chart/ChartFont.h"

namespace vora::visual {
namespace {

// The union of the pointer polygon and the body rectangle; RECT's right and bottom are exclusive,
// so width is right minus left.
QRegion WindowShape(const PopupGeometry& g) {
    QPolygon pointer;
    for (const POINT& p : g.pointer)
        pointer << QPoint(p.x, p.y);
    const RECT& b = g.body;
    return QRegion(pointer, Qt::OddEvenFill) |
           QRegion(b.left, b.top, b.right - b.left, b.bottom - b.top);
}

// Uses left plus width, since QRect::right() is inclusive and RECT's right is exclusive.
vora::gdi::Region ToRegion(const QRegion& shape) {
    vora::gdi::Region region;
    for (const QRect& r : shape)
        region.Union(RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return region;
}

// Falls back to the primary screen when none is under the point, and to an unbounded rectangle
// when there is no screen at all. For example, a screen at (1920, 0) of 1920×1080 gives {1920, 0,
// 3840, 1080}.
RECT ScreenRect(QPoint at) {
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const QRect g = screen->geometry();
    return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

}  // namespace

CPopupWindow::CPopupWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                         Qt::BypassWindowManagerHint),
      font_(ChartFont("Verdana", 90000)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    fade_.setInterval(kFadeTickMs);
    connect(&fade_, &QTimer::timeout, this, [this] { FadeStep(); });
}

CPopupWindow::~CPopupWindow() = default;

HRESULT CPopupWindow::SetDrawable(IUnknown* object) {
    // Cleared first, so any failure below leaves no object held.
    drawable_ = nullptr;
    if (!object)
        return E_INVALIDARG;
    ComPtr<ISimpleDraw> draw;
    const HRESULT hr = object->QueryInterface(ISimpleDraw::iid, draw.AsVoidOut());
    if (FAILED(hr) || !draw)
        return hr == E_NOINTERFACE || SUCCEEDED(hr) ? E_INVALIDARG : hr;
    drawable_ = std::move(draw);
    return S_OK;
}

void CPopupWindow::ShowAt(int x, int y) {
    if (!drawable_)
        return;
    SIZE natural{};
    // A failed or non-positive size returns before any state changes, so a pop-up already shown
    // stays as it was.
    if (FAILED(drawable_->Size(&natural)) || natural.cx <= 0 || natural.cy <= 0)
        return;
    geometry_ = PlacePopup(POINT{x, y}, natural, ScreenRect(QPoint(x, y)));
    // Each show starts again from fully transparent.
    alpha_ = 0;
    setWindowOpacity(0.0);
    fade_.start();
    const RECT& w = geometry_.window;
    setGeometry(w.left, w.top, w.right - w.left, w.bottom - w.top);
    // The mask limits the visible window to the pointer and body, as the frame drawn in the paint
    // event does.
    setMask(WindowShape(geometry_));
    show();
    raise();
    update();
}

void CPopupWindow::FadeStep() {
    // Alpha goes 0, 20, … up to 220 and stops there: eleven ticks of 15 ms, ending at about 86%
    // opacity.
    alpha_ = static_cast<uint8_t>(alpha_ + kFadeStep);
    setWindowOpacity(alpha_ / 255.0);
    if (alpha_ >= kFadeEnd)
        fade_.stop();
}

void CPopupWindow::paintEvent(QPaintEvent*) {
    // A failing object shows an empty pop-up rather than leave the paint with an exception.
    try {
        QPainter painter(this);
        const QRegion shape = WindowShape(geometry_);
        // The fill is clipped to the shape; clipping is then turned off before the frame and the
        // object are drawn.
        painter.setClipRegion(shape);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        painter.setClipping(false);
        vora::gdi::QPainterDc dc(painter);
        vora::gdi::SelectedFont font(dc, font_);
        // A one-pixel gray frame around every rectangle of the shape.
        dc.FrameRgn(ToRegion(shape), vora::gdi::StockBrush(vora::gdi::StockBrushId::Gray), 1, 1);
        if (drawable_)
            drawable_->Draw(&dc, geometry_.body, Bstr(""));
    } catch (...) {
    }
}

}  // namespace vora::visual
