#pragma once
// The window of the composite view: the overview below the rest at a fixed fifth of the
// height, and above it the tab pages beside the main plot (260 pixels wide at first; the
// user may move that split). Either part can be hidden; the other then takes its room.
#include <QWidget>

#include "platform/base/WinTypes.h"
#include "platform/com/ComPtr.h"

class QFrame;
class QSplitter;

namespace vora::visual {

class CTabPageContainer;
class MultiView;

// The outer split for a client height: the upper part's height (the overview takes the rest).
inline int UpperPaneHeight(int clientHeight) {
    return clientHeight * 8 / 10;
}
inline constexpr int kTabPagesWidth = 260;

class MultiViewWidget final : public QWidget {
  public:
    // Holds a reference on the view while it lives; the plots' widgets are created inside.
    MultiViewWidget(MultiView* view, QWidget* parent);
    ~MultiViewWidget() override;

    void SetOverviewVisible(bool visible);
    void SetTabPagesVisible(bool visible);
    // A page for the control: its own widget when it offers one, else an empty page.
    void AddPage(const QString& caption, IUnknown* control);
    void RemoveAllPages();

    CTabPageContainer* Tabs() const { return tabs_; }
    QWidget* MainPlotHost() const;
    QWidget* OverviewHost() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QFrame* MakeHost(QWidget* parent, IUnknown* control);
    // The overview's fixed share of the height, when it is shown.
    void PlaceOverview();

    ComPtr<MultiView> view_;
    QSplitter* outer_ = nullptr;
    QSplitter* inner_ = nullptr;
    CTabPageContainer* tabs_ = nullptr;
    QFrame* mainHost_ = nullptr;
    QFrame* overviewHost_ = nullptr;
    bool innerPlaced_ = false;
};

}  // namespace vora::visual
