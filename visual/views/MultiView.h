#pragma once
// The composite view the viewer's recording window hosts: the main plot and the overview
// below it, the tab pages (event log, information, average ECG) beside the main plot, all on
// one recording and one time offset through the view's group. Loading a file (put_Path)
// hands the recording to the group and lets the view configuration lay everything out
// again; a move by the user in any member moves the others and is told to the container
// through DMultiViewEvents::OnOffsetChange.
//
// The two plots are created with the view and live as long as it does; the tab pages are
// created by the layout and dropped by Reset. Their widgets exist while the view's widget
// (MultiViewWidget) does.
#include <functional>
#include <string>
#include <vector>

#include "interfaces/Storage.h"
#include "interfaces/VorVisual.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "visual/chart/VisualGroup.h"
#include "visual/views/MultiViewWindow.h"

namespace vora::visual {

// How the view makes what it holds; the defaults go through the registry as any container
// would (the configuration is the module's own).
struct MultiViewFactories {
    // The control registered under a ProgID (the plots and the tab pages).
    std::function<HRESULT(const std::string& progId, IUnknown** control)> control;
    // The view configuration the view lays itself out with.
    std::function<HRESULT(IViewConfiguration** configuration)> configuration;
    // An empty recording for put_Path to load.
    std::function<HRESULT(IRecording** recording)> recording;

    static MultiViewFactories Registered();
};

class MultiView final
    : public ComObject<MultiView, IMultiView, IVisual, IWindowedControl, _IRecordingEvents,
                       ConnectionPointContainer, SupportErrorInfo<IMultiView>,
                       ProvideClassInfo2<DMultiViewEvents>>,
      public MultiViewWindowHost {
  public:
    struct Page {
        std::string caption;
        ComPtr<IUnknown> control;
    };

    explicit MultiView(MultiViewFactories factories = MultiViewFactories::Registered());
    ~MultiView() override;
    // Creates the configuration (its failure fails the view's creation) and the two plots.
    HRESULT FinalConstruct();

    // IDispatch: the view's own name table and Invoke (MultiViewDispatch).
    HRESULT GetIDsOfNames(const char* name, DISPID* dispid) override;
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant* result,
                   EXCEPINFO* excepInfo, UINT* argErr) override;

    // IMultiView
    HRESULT get_Path(Bstr* pVal) override;
    HRESULT put_Path(const Bstr& newVal) override;
    HRESULT get_Offset(LONG* pVal) override;
    HRESULT put_Offset(LONG newVal) override;
    HRESULT get_OverviewVisible(VARIANT_BOOL* pVal) override;
    HRESULT put_OverviewVisible(VARIANT_BOOL newVal) override;
    HRESULT get_TabPagesVisible(VARIANT_BOOL* pVal) override;
    HRESULT put_TabPagesVisible(VARIANT_BOOL newVal) override;
    HRESULT get_MainPlot(ISimplePlot** pVal) override;
    HRESULT get_Overview(ISimplePlot** pVal) override;
    HRESULT AddTabbedControl(const Bstr& caption, const Bstr& progId, IDispatch** retVal) override;
    HRESULT get_Configuration(IViewConfiguration** pVal) override;
    HRESULT Reset() override;
    HRESULT Init() override;

    // IVisual
    HRESULT get_Recording(IRecording** pVal) override;
    HRESULT put_Recording(IRecording* newVal) override;
    HRESULT get_TimeOffset(LONG* pVal) override;
    HRESULT put_TimeOffset(LONG newVal) override;

    // IWindowedControl
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override;

    // _IRecordingEvents: nothing to do; the members follow their recording themselves.
    HRESULT Updated(LONG, LONG) override { return S_OK; }
    HRESULT TracksAvailable() override { return S_OK; }

    // From the group: a member was moved by its user.
    HRESULT TimeOffsetChanged(LONG offset);
    // MultiViewWindowHost
    void WindowGone(const MultiViewWindow* window) override;

    const std::vector<Page>& Pages() const { return pages_; }
    size_t MemberCount() const { return group_.Count(); }
    // The window while it lives, else null.
    QWidget* Widget() const;

  private:
    HRESULT CreatePlot(ISimplePlot** plot);
    HRESULT ShowPane(bool* shown, VARIANT_BOOL newVal, void (MultiViewWindow::*show)(bool));
    void RemoveAllPages();

    MultiViewFactories create_;
    VisualGroup<MultiView> group_{this};
    Bstr path_;
    ComPtr<IViewConfiguration> configuration_;
    ComPtr<ISimplePlot> mainPlot_;
    ComPtr<ISimplePlot> overview_;
    std::vector<Page> pages_;
    bool overviewVisible_ = true;
    bool tabPagesVisible_ = true;
    MultiViewWindow* window_ = nullptr;

    ConnectionPoint<DMultiViewEvents> events_{this};
};

}  // namespace vora::visual
