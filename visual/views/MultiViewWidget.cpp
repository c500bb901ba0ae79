/*
 * Builds the composite view's window from Qt splitters: an outer vertical splitter holds an inner
 * horizontal splitter (tab pages beside the main plot) above a framed host for the overview plot.
 * The constructor asks the view for its two plots and embeds each plot's own widget, when it
 * offers one, in a sunken frame. Each resize sets the outer splitter to the whole client area and
 * restores the overview's fixed share. The inner split is set only once, on the first resize with
 * a nonzero width. Destruction tells the host the window is gone.
 */
#include "visual/views/MultiViewWidget.h"

#include <QFrame>
#include <QSplitter>
#include <QVBoxLayout>

#include "interfaces/VorVisual.h"
#include "visual/render/AfterPaint.h"
#include "visual/views/CTabPageContainer.h"

namespace vora::visual {

namespace {

// The control's own widget under parent, or null when it has none.
QWidget* ControlWidget(IUnknown* control, QWidget* parent) {
    ComPtr<IWindowedControl> windowed;
    QWidget* widget = nullptr;
    // Any failing step (null control, no IWindowedControl, a failed CreateWidget) gives null, so
    // callers fall back to an empty frame or page instead of failing.
    if (!control || FAILED(control->QueryInterface(IWindowedControl::iid, windowed.AsVoidOut())) ||
        !windowed || FAILED(windowed->CreateWidget(parent, &widget)))
        return nullptr;
    return widget;
}

}  // namespace

MultiViewWindow* CreateMultiViewWindow(IMultiView* view, MultiViewWindowHost& host,
                                       QWidget* parent) {
    // The widget is returned as the abstract window; with a non-null parent, Qt deletes it along
    // with that parent.
    return new MultiViewWidget(view, host, parent);
}

MultiViewWidget::MultiViewWidget(IMultiView* view, MultiViewWindowHost& host, QWidget* parent)
    : QWidget(parent), view_(view), host_(host) {
    // The splitters' handles and the tab row's corner paint nothing of their own: they show
    // this background, or a real screen would keep there whatever was drawn before.
    setAutoFillBackground(true);
    // The chart is what the user opens a recording for: the pages are made after it is shown.
    setProperty(kPagesAfterPaintProperty, true);
    outer_ = new QSplitter(Qt::Vertical, this);
    outer_->setChildrenCollapsible(false);
    outer_->setHandleWidth(4);
    inner_ = new QSplitter(Qt::Horizontal, outer_);
    inner_->setChildrenCollapsible(false);
    tabs_ = new CTabPageContainer(inner_);

    ComPtr<ISimplePlot> plot;
    view->get_MainPlot(&plot);
    mainHost_ = MakeHost(inner_, plot.Get());
    // Emptied before reuse, so get_Overview writes into an empty pointer and the main plot's
    // reference is released first.
    plot = nullptr;
    view->get_Overview(&plot);
    overviewHost_ = MakeHost(outer_, plot.Get());

    inner_->addWidget(tabs_);
    inner_->addWidget(mainHost_);
    // Only the main plot (index 1) grows when the window widens; the tab pages keep their width.
    inner_->setStretchFactor(0, 0);
    inner_->setStretchFactor(1, 1);
    // Both children must be added before handle(1), the handle between them, exists to be
    // disabled.
    outer_->addWidget(inner_);
    outer_->addWidget(overviewHost_);
    // The user cannot move the overview's split.
    outer_->handle(1)->setEnabled(false);
}

MultiViewWidget::~MultiViewWidget() {
    host_.WindowGone(this);
}

QFrame* MultiViewWidget::MakeHost(QWidget* parent, IUnknown* control) {
    auto* host = new QFrame(parent);
    host->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(host);
    // Margins equal to the frame width keep the embedded widget inside the sunken border.
    layout->setContentsMargins(host->frameWidth(), host->frameWidth(), host->frameWidth(),
                               host->frameWidth());
    if (QWidget* widget = ControlWidget(control, host))
        layout->addWidget(widget);
    return host;
}

QWidget* MultiViewWidget::MainPlotHost() const {
    return mainHost_;
}

QWidget* MultiViewWidget::OverviewHost() const {
    return overviewHost_;
}

void MultiViewWidget::SetOverviewVisible(bool visible) {
    overviewHost_->setVisible(visible);
    // The splitter has to take the shown or hidden child into account before PlaceOverview sets
    // the sizes.
    outer_->refresh();
    PlaceOverview();
}

void MultiViewWidget::SetTabPagesVisible(bool visible) {
    tabs_->setVisible(visible);
    inner_->refresh();
}

void MultiViewWidget::AddPage(const QString& caption, IUnknown* control) {
    QWidget* page = ControlWidget(control, tabs_);
    // An empty widget keeps the tab and its caption even when the control offers no widget of its
    // own.
    tabs_->AddPage(caption, page ? page : new QWidget(tabs_));
}

void MultiViewWidget::RemoveAllPages() {
    tabs_->RemoveAllPages();
}

void MultiViewWidget::PlaceOverview() {
    // While hidden, the upper part takes the whole height and there is no split to place.
    if (overviewHost_->isHidden())
        return;
    // For example, an outer height of 504 with a 4-pixel handle gives h = 500: 400 above and 100
    // (a fifth) for the overview.
    const int h = outer_->height() - outer_->handleWidth();
    outer_->setSizes({UpperPaneHeight(h), h - UpperPaneHeight(h)});
}

void MultiViewWidget::resizeEvent(QResizeEvent*) {
    // outer_ is in no layout, so it is sized here by hand, and this must happen before
    // PlaceOverview reads its height.
    outer_->setGeometry(rect());
    PlaceOverview();
    // Set once, so later resizes keep the user's split; for example, an inner width of 800 gives
    // 260 for the tabs and 540 for the plot.
    if (!innerPlaced_ && width() > 0) {
        inner_->setSizes({kTabPagesWidth, inner_->width() - kTabPagesWidth});
        innerPlaced_ = true;
    }
}

}  // namespace vora::visual
