#pragma once
// The window of the composite view: the overview below the rest at a fixed fifth of the
// height, and above it the tab pages beside the main plot (260 pixels wide at first; the
// user may move that split). Either part can be hidden; the other then takes its room.
#include <QWidget>

#include "platform/base/WinTypes.h"
#include "platform/com/ComPtr.h"
#include "visual/views/MultiViewWindow.h"

class QFrame;
class QSplitter;

namespace vora::visual {

class CTabPageContainer;

// The outer split for a client height: the upper part's height (the overview takes the rest).
inline int UpperPaneHeight(int clientHeight) {
    return clientHeight * 8 / 10;
}
inline constexpr int kTabPagesWidth = 260;

class MultiViewWidget final : public QWidget, public MultiViewWindow {
  public:
    // Holds a reference on the view while it lives; the plots' widgets are created inside.
    MultiViewWidget(IMultiView* view, MultiViewWindowHost& host, QWidget* parent);
    ~MultiViewWidget() override;

    // MultiViewWindow
    QWidget* Widget() override { return this; }
    void SetOverviewVisible(bool visible) override;
    void SetTabPagesVisible(bool visible) override;
    void AddPage(const QString& caption, IUnknown* control) override;
    void RemoveAllPages() override;

    CTabPageContainer* Tabs() const { return tabs_; }
    QWidget* MainPlotHost() const;
    QWidget* OverviewHost() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QFrame* MakeHost(QWidget* parent, IUnknown* control);
    // The overview's fixed share of the height, when it is shown.
    void PlaceOverview();

    ComPtr<IMultiView> view_;
    MultiViewWindowHost& host_;
    QSplitter* outer_ = nullptr;
    QSplitter* inner_ = nullptr;
    CTabPageContainer* tabs_ = nullptr;
    QFrame* mainHost_ = nullptr;
    QFrame* overviewHost_ = nullptr;
    bool innerPlaced_ = false;
};

}  // namespace vora::visual
