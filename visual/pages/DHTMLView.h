#pragma once
// The HTML view: shows the XML document of one track of a recording as a page, through one
// of the module's stylesheets. Its widget is a DHTMLPage; a click on an event of the page
// moves the charts there through _IVisualEvents.
//
// Renders are coalesced: put_Recording, put_Channel, SetParam and the widget's creation
// ask for one, and the page is rendered once, from a zero-delay timer, after the calls that
// arrived together. Painting the widget never transforms.
//
// The event-log page is built away from the window (PageBuild.h), however short the log:
// the page of its first kFirstPageRows rows (the stylesheet's "row-limit") comes first,
// then the rest of the log, each in pieces under the rows on show, so the window answers
// while the page grows and the user's scroll position stays. A render asked for before the
// whole log is in replaces the rest of the build. Other pages (the information page), and
// any other page of up to kFirstPageRows events, are transformed and shown whole in the
// render's turn.
#include <QPointer>

#include "interfaces/Storage.h"
#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/PropertyNotifySink.h"
#include "visual/pages/DHTMLPage.h"
#include "visual/pages/DHTMLPageHost.h"
#include "visual/pages/PageBuild.h"
#include "visual/pages/PageLogCopy.h"
#include "visual/render/LogWorkGate.h"
#include "visual/render/XSLRender.h"

class QUrl;

namespace vora::visual {

// The links of the event-log page: "vora-offset:<ms>".
inline constexpr char kOffsetLinkScheme[] = "vora-offset";

// The rows of the event log's first page: one-line rows are 17 pixels high in the usual
// font, so 240 rows (some 4,100 pixels) fill even a 3,840-pixel screen held upright, and
// a page of them is laid out in a small part of the whole log's time.
inline constexpr int kFirstPageRows = 240;

class DHTMLView final
    : public ComObject<DHTMLView, IDHTMLView, IVisual, IWindowedControl, _IRecordingEvents,
                       ConnectionPointContainer, SupportErrorInfo<IDHTMLView>>,
      public DHTMLPageHost {
  public:
    DHTMLView() = default;
    ~DHTMLView() override;

    // IDHTMLView
    HRESULT Init(const Variant& source, const Variant& source2, const Bstr& baseURL) override;
    HRESULT get_Channel(Bstr* pVal) override;
    HRESULT put_Channel(const Bstr& newVal) override;
    HRESULT SetParam(const Bstr& name, const Variant& value) override;
    HRESULT _OffsetChange(const Variant& offset) override;

    // IVisual
    HRESULT get_Recording(IRecording** pVal) override;
    HRESULT put_Recording(IRecording* newVal) override;
    HRESULT get_TimeOffset(LONG* pVal) override;
    HRESULT put_TimeOffset(LONG newVal) override;

    // IWindowedControl
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override;

    // _IRecordingEvents
    HRESULT Updated(LONG t1, LONG t2) override;
    HRESULT TracksAvailable() override { return S_OK; }

    // DHTMLPageHost
    void OnLink(const QUrl& url) override;
    void PageGone(const QWidget* page) override;

    // Transforms run since the last Init (for tests and benchmarks).
    unsigned long TransformCount() const { return render_.TransformCount(); }
    // Runs a render that is waiting for its timer now.
    void RenderPending();
    // Whether the page asked for last still has parts to come or to be measured, and
    // whether its first rows are on show (for tests and benchmarks).
    bool Building() const { return MoreToCome() || (page_ && page_->Measuring()); }
    bool FirstRowsShown() const { return firstRowsShown_; }

  private:
    HRESULT Refresh();
    void ScheduleRender();
    // Builds the page of a long log away from the window, from a copy of the log made
    // over turns of the event loop, once no other work holds a copy of the same log.
    void StartBuildAfterLogWork(ComPtr<IXMLDOMDocument> doc);
    void StartBuild(IXMLDOMDocument* doc);
    void BuildFrom(xml::XmlDocOwner log);
    void StopBuild();
    // Whether more of the page is still to come: a render waiting for its turn, the wait
    // for other work on the log, the copy of the log or the build under way.
    bool MoreToCome() const { return renderPending_ || logWait_ || logCopy_ || build_; }
    // Tells the page so.
    void ShowBuilding();

    ComPtr<IRecording> recording_;
    LONG timeOffset_ = 0;
    Bstr channel_;
    ComPtr<ITrackXML> track_;
    XSLRender render_;
    QPointer<DHTMLPage> page_;
    // The wait for other work on the log, the copy of the log for a build, and the build of
    // the rest of the page under way: children of the page.
    QPointer<QObject> logWait_;
    QPointer<PageLogCopy> logCopy_;
    QPointer<PageBuild> build_;
    bool renderPending_ = false;
    bool firstRender_ = true;  // of the page shown now
    bool firstRowsShown_ = false;

    ConnectionPoint<_IVisualEvents> visualEvents_{this};
    ConnectionPoint<IPropertyNotifySink> propertyNotify_{this};
};

}  // namespace vora::visual
