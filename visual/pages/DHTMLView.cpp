#include "visual/pages/DHTMLView.h"

#include <QTimer>
#include <QUrl>

#include <charconv>

#include "platform/xml/XmlDom.h"
#include "platform/xml/XsltProcessor.h"
#include "visual/render/AfterPaint.h"
#include "visual/render/resources/ResourceIds.h"

namespace vora::visual {
namespace {

// The whole text is a 32-bit number: nothing else moves the charts.
bool ParseOffset(const QString& text, LONG* value) {
    const std::string s = text.toStdString();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, *value);
    return !s.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

DHTMLView::~DHTMLView() = default;

HRESULT DHTMLView::Init(const Variant& source, const Variant& source2, const Bstr& baseURL) {
    return render_.Init(source, source2, baseURL);
}

HRESULT DHTMLView::get_Channel(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = channel_;
    return S_OK;
}

HRESULT DHTMLView::put_Channel(const Bstr& newVal) {
    channel_ = newVal;
    Refresh();
    return S_OK;
}

HRESULT DHTMLView::SetParam(const Bstr& name, const Variant& value) {
    if (HRESULT hr = render_.SetParam(name, value); FAILED(hr))
        return hr;
    ScheduleRender();
    return S_OK;
}

HRESULT DHTMLView::_OffsetChange(const Variant& offset) {
    Variant ms;
    // A value without a number moves nothing.
    if (FAILED(Variant::ChangeType(&ms, offset, 0, VT_I4)))
        return S_OK;
    ComPtr<DHTMLView> hold(this);  // a sink may drop the last reference
    visualEvents_.Fire([&](_IVisualEvents& sink) {
        sink.TimeOffsetChanged(ms.lVal());
        return S_OK;
    });
    return S_OK;
}

HRESULT DHTMLView::get_Recording(IRecording** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = ComPtr<IRecording>(recording_).Detach();
    return S_OK;
}

HRESULT DHTMLView::put_Recording(IRecording* newVal) {
    recording_ = newVal;
    Refresh();
    return S_OK;
}

HRESULT DHTMLView::get_TimeOffset(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = timeOffset_;
    return S_OK;
}

HRESULT DHTMLView::put_TimeOffset(LONG newVal) {
    timeOffset_ = newVal;
    return S_OK;
}

HRESULT DHTMLView::CreateWidget(QWidget* parent, QWidget** widget) {
    if (!widget)
        return E_POINTER;
    *widget = nullptr;
    if (page_)
        return E_UNEXPECTED;
    page_ = new DHTMLPage(*this, static_cast<IDHTMLView*>(this), parent);
    *widget = page_;
    firstRender_ = true;
    ScheduleRender();
    return S_OK;
}

HRESULT DHTMLView::Updated(LONG, LONG) {
    ScheduleRender();
    return S_OK;
}

void DHTMLView::OnLink(const QUrl& url) {
    LONG offset = 0;
    if (url.scheme() == kOffsetLinkScheme && ParseOffset(url.path(), &offset))
        _OffsetChange(Variant::I4(offset));
}

void DHTMLView::PageGone(const QWidget* page) {
    StopBuild();
    if (page_ == page)
        page_ = nullptr;
    renderPending_ = false;
}

HRESULT DHTMLView::Refresh() {
    // A recording or channel without the track must not leave the previous one on show.
    track_ = nullptr;
    ComPtr<ITrack> track;
    const bool found = recording_ &&
                       SUCCEEDED(recording_->GetTrack(Variant(channel_), Variant::I4(0), &track)) &&
                       track;
    if (found)
        track_ = track.As<ITrackXML>();
    ScheduleRender();
    return found ? S_OK : S_FALSE;
}

void DHTMLView::ScheduleRender() {
    // A newer render replaces the rest of the last one: no older whole page over it.
    StopBuild();
    firstRowsShown_ = false;
    if (!page_ || renderPending_)
        return;
    renderPending_ = true;
    ShowBuilding();
    // The page's first render waits behind its window's next paint, so that the chart beside
    // it comes first. The timer belongs to the page: it never fires once the page is gone.
    if (firstRender_)
        RunAfterNextPaint(page_.data(), [this] { RenderPending(); });
    else
        QTimer::singleShot(0, page_.data(), [this] { RenderPending(); });
}

void DHTMLView::RenderPending() {
    if (!renderPending_)
        return;
    renderPending_ = false;
    firstRowsShown_ = true;
    if (!page_)
        return;
    firstRender_ = false;
    ShowBuilding();
    if (!track_) {
        page_->Clear();
        return;
    }
    ComPtr<IUnknown> xml;
    if (!render_.Ready() || FAILED(track_->get_Xml(&xml)) || !xml)
        return;
    ComPtr<IXMLDOMDocument> doc = xml.As<IXMLDOMDocument>();
    // The event log is always built away from the window, however short: its texts alone
    // can be long enough to hold the window up. Other pages are short, and shown whole.
    LONG events = 0;
    if (doc && (render_.Sheet() == resource::kEventLogSheet ||
                (SUCCEEDED(track_->get_Length(&events)) && events > kFirstPageRows))) {
        StartBuildAfterLogWork(std::move(doc));
        return;
    }
    render_.SetParam(Bstr(kRowLimitParam), Variant(Bstr::Empty()));
    std::string html;
    // A failed transform (a refused file access included) shows an empty page, never a part.
    if (!doc || FAILED(render_.TransformToText(doc.Get(), &html)))
        html.clear();
    page_->ShowWhole(html);
}

void DHTMLView::StartBuildAfterLogWork(ComPtr<IXMLDOMDocument> doc) {
    // The page's copy of the log waits while other work holds a whole copy of the same log
    // (the chart's rows), so that a long log is never held three times at once.
    firstRowsShown_ = false;
    logWait_ = new QObject(page_);
    ShowBuilding();
    AfterLogWork(track_.Get(), logWait_, [this, doc = std::move(doc)] {
        if (logWait_)
            logWait_->deleteLater();
        logWait_ = nullptr;
        StartBuild(doc.Get());
    });
}

void DHTMLView::StartBuild(IXMLDOMDocument* doc) {
    // The build reads its own copy of the log, made over turns to come: the worker never
    // reads the track.
    std::unique_ptr<xml::XmlStepCopy> copy;
    if (FAILED(xml::XmlStepCopy::Start(doc, &copy))) {
        page_->Clear();
        ShowBuilding();
        return;
    }
    firstRowsShown_ = false;
    logCopy_ = new PageLogCopy(page_, std::move(copy),
                               [this](xml::XmlDocOwner log) { BuildFrom(std::move(log)); });
    ShowBuilding();
}

void DHTMLView::BuildFrom(xml::XmlDocOwner log) {
    logCopy_->deleteLater();
    logCopy_ = nullptr;
    std::unique_ptr<xml::XsltRun> run;
    if (!log || FAILED(render_.PrepareText(std::move(log), &run))) {
        page_->Clear();
        ShowBuilding();
        firstRowsShown_ = true;
        return;
    }
    PageBuild::Events events;
    events.firstRowsShown = [this] { firstRowsShown_ = true; };
    events.done = [this] {
        firstRowsShown_ = true;
        if (build_)
            build_->deleteLater();
        build_ = nullptr;
        ShowBuilding();
    };
    build_ = new PageBuild(page_, std::move(run), kFirstPageRows, std::move(events));
    ShowBuilding();
}

void DHTMLView::StopBuild() {
    delete logWait_.data();
    logWait_ = nullptr;
    delete logCopy_.data();
    logCopy_ = nullptr;
    delete build_.data();
    build_ = nullptr;
    ShowBuilding();
}

void DHTMLView::ShowBuilding() {
    // A render asked for and not begun yet counts: whoever waits for the page to be whole
    // (a picture, a trace) must not take the empty page before it for the page.
    if (page_)
        page_->SetBuilding(MoreToCome());
}

}  // namespace vora::visual
