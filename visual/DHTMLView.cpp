#include "visual/DHTMLView.h"

#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <charconv>

#include "platform/xml/XmlDom.h"
#include "visual/DHTMLPage.h"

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
    page_ = new DHTMLPage(this, parent);
    *widget = page_;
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

void DHTMLView::OnPageGone(DHTMLPage* page) {
    if (page_ == page)
        page_ = nullptr;
    renderPending_ = false;
    wholePagePending_ = false;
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
    wholePagePending_ = false;
    firstRowsShown_ = false;
    if (!page_ || renderPending_)
        return;
    renderPending_ = true;
    // The timer belongs to the page: it never fires once the page is gone.
    QTimer::singleShot(0, page_.data(), [this] { RenderPending(); });
}

void DHTMLView::RenderPending() {
    if (!renderPending_)
        return;
    renderPending_ = false;
    const bool cut = Render(kFirstPageRows);
    firstRowsShown_ = true;
    if (!cut || !page_)
        return;
    // The first page is painted now: a deferred paint would wait behind the next step and
    // the screen would show nothing before the whole page.
    page_->repaint();
    wholePagePending_ = true;
    QTimer::singleShot(0, page_.data(), [this] { RenderWholePage(); });
}

void DHTMLView::RenderWholePage() {
    if (!wholePagePending_ || !page_)
        return;
    wholePagePending_ = false;
    // The user may have scrolled the first page meanwhile; the whole page begins alike.
    QScrollBar* bar = page_->verticalScrollBar();
    const int at = bar->value();
    Render(0);
    bar->setValue(at);
}

bool DHTMLView::Render(int rowLimit) {
    if (!page_)
        return false;
    if (!track_) {
        page_->setHtml(QString());
        return false;
    }
    if (!render_.Ready())
        return false;
    ComPtr<IUnknown> xml;
    if (FAILED(track_->get_Xml(&xml)) || !xml)
        return false;
    ComPtr<IXMLDOMDocument> doc = xml.As<IXMLDOMDocument>();
    render_.SetParam(Bstr(kRowLimitParam),
                     rowLimit > 0 ? Variant::I4(rowLimit) : Variant(Bstr::Empty()));
    std::string html;
    // A failed transform (a refused file access included) shows an empty page, never a part.
    if (!doc || FAILED(render_.TransformToText(doc.Get(), &html)))
        html.clear();
    const bool cut = rowLimit > 0 && html.find(kFirstRowsMarker) != std::string::npos;
    // The page is laid out as it takes the text, at the width the view has then; a long
    // page that brought its scroll bar up afterwards would be laid out a second time at
    // the narrower width. The scroll bar is up while the text goes in, so a long page is
    // laid out once; a short one lets it go again and is laid out anew, which costs little.
    const Qt::ScrollBarPolicy policy = page_->verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded)
        page_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page_->setHtml(QString::fromStdString(html));
    page_->setVerticalScrollBarPolicy(policy);
    return cut;
}

}  // namespace vora::visual
