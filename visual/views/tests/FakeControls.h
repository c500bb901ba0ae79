#pragma once
// Stand-ins for the controls the composite view holds (plots and tab pages) and for its
// container's event sink. Each writes what it is asked to do into one shared log.
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace vora::visual::testing {

using Log = std::shared_ptr<std::vector<std::string>>;

// Error variants are written as "-". Anything else is converted to a BSTR, so an I4 of 5 becomes
// "5", and a failed conversion becomes "?".
inline std::string Text(const Variant& v) {
    if (v.vt() == VT_ERROR)
        return "-";
    Variant t;
    return SUCCEEDED(Variant::ChangeType(&t, v, 0, VT_BSTR)) ? t.bstrVal().Str() : "?";
}

// Writes "name: call" lines into the shared log.
struct Notebook {
    // The log is a shared_ptr, so the fixture and every fake append to one vector and the order
    // across controls is kept.
    Log log;
    std::string name;
    HRESULT Note(const std::string& call) const {
        log->push_back(name + ": " + call);
        return S_OK;
    }
};

// Notes the calls that decide what a plot shows; the chart's own content is ChartLayout's.
class LogPlotManager : public ComObject<LogPlotManager, IPlotManager> {
  public:
    // Only calls that change what a plot shows are logged. The rest either succeed silently or
    // return E_NOTIMPL.
    LogPlotManager(Log log, std::string name) : notes_{std::move(log), std::move(name)} {}
    HRESULT AddBand(LONG, LONG) override { return S_OK; }
    HRESULT AddPlottable(const Bstr&, LONG, LONG, IUnknown*, const Variant&) override {
        return S_OK;
    }
    HRESULT pixelHeight(LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeSliceTrack(ITrackByte*) override { return S_OK; }
    HRESULT get_TimeSliceTrack(ITrackByte**) override { return E_NOTIMPL; }
    HRESULT GetVisualExtent(LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT TimeToVisual(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT VisualToTime(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT ShowBand(LONG band, VARIANT_BOOL show) override {
        // Only VARIANT_TRUE is logged as "on". Any other value, including other nonzero ones, is
        // logged as "off".
        return Note("band " + std::to_string(band) + (show == VARIANT_TRUE ? " on" : " off"));
    }
    HRESULT BandVisible(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT EditPlottable(const Bstr&, LONG, LONG, const Variant&) override { return E_NOTIMPL; }
    HRESULT ShowPlottable(const Bstr& id, VARIANT_BOOL show) override {
        return Note("plottable " + id.Str() + (show == VARIANT_TRUE ? " on" : " off"));
    }
    HRESULT SetSeparator(LONG s, LONG e) override {
        return Note("separator " + std::to_string(s) + "-" + std::to_string(e));
    }
    HRESULT Reset() override { return Note("reset"); }

  private:
    HRESULT Note(const std::string& call) { return notes_.Note(call); }
    Notebook notes_;
};

// The recording and offset a view is given, kept for the test to read.
template <class Derived, class... Interfaces>
class FakeVisual : public ComObject<Derived, Interfaces...> {
  public:
    // A plot that was never given a recording hands back null.
    HRESULT get_Recording(IRecording** pVal) override { return recording.CopyTo(pVal); }
    HRESULT put_Recording(IRecording* v) override {
        recording = v;
        return S_OK;
    }
    HRESULT get_TimeOffset(LONG* v) override {
        *v = offset;
        return S_OK;
    }
    HRESULT put_TimeOffset(LONG v) override {
        offset = v;
        return S_OK;
    }

    ComPtr<IRecording> recording;
    // Starts at -1 so a test can tell that no offset was ever set.
    LONG offset = -1;
};

// A plot: its offset, its recording, its user's scrolls.
class FakePlot : public FakeVisual<FakePlot, ISimplePlot, IVisual, IWindowedControl,
                                   ConnectionPointContainer> {
  public:
    // The plot and its manager share the log and the name, so the manager's entries carry the
    // plot's name too.
    FakePlot(Log log, std::string name)
        : notes_{log, name}, pm_(LogPlotManager::CreateObject(log, name)) {}

    HRESULT put_BackColor(OLE_COLOR) override { return S_OK; }
    HRESULT get_BackColor(OLE_COLOR*) override { return E_NOTIMPL; }
    HRESULT put_ForeColor(OLE_COLOR) override { return S_OK; }
    HRESULT get_ForeColor(OLE_COLOR*) override { return E_NOTIMPL; }
    HRESULT get_TimeScale(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeScale(LONG) override { return S_OK; }
    // Offset and TimeOffset read and write the same stored field.
    HRESULT get_Offset(LONG* v) override { return get_TimeOffset(v); }
    HRESULT put_Offset(LONG v) override { return put_TimeOffset(v); }
    HRESULT get_Aspect(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Aspect(LONG v) override { return notes_.Note("aspect " + std::to_string(v)); }
    HRESULT get_Path(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Path(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_PlotManager(IPlotManager** pVal) override {
        // Every call hands back the same manager, so its log entries belong to this plot.
        return ComPtr<IPlotManager>(pm_.Get()).CopyTo(pVal);
    }
    HRESULT Redraw() override { return notes_.Note("redraw"); }
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override {
        *widget = new QWidget(parent);
        (*widget)->setObjectName(QString::fromStdString(notes_.name));
        return S_OK;
    }

    // The user scrolled to v.
    void UserScroll(LONG v) {
        // The offset is stored before the event fires, so a sink that reads the plot during the
        // event sees the new value.
        offset = v;
        // Fire calls TimeOffsetChanged on each sink advised on this connection point.
        events.Fire([&](_IVisualEvents& s) { return s.TimeOffsetChanged(v); });
    }

    ConnectionPoint<_IVisualEvents> events{this};

  private:
    Notebook notes_;
    ComPtr<LogPlotManager> pm_;
};

// A tab page: an HTML view as the layout sets it up, and a view with an offset.
class FakePage : public FakeVisual<FakePage, IDHTMLView, IVisual, IWindowedControl> {
  public:
    FakePage(Log log, std::string name) : notes_{std::move(log), std::move(name)} {}
    HRESULT Init(const Variant& a, const Variant& b, const Bstr& base) override {
        // For example, an Init with an error variant, the number 5 and base "x" is logged as "init
        // - 5 'x'".
        return Note("init " + Text(a) + " " + Text(b) + " '" + base.Str() + "'");
    }
    HRESULT get_Channel(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Channel(const Bstr& c) override { return Note("channel " + c.Str()); }
    HRESULT SetParam(const Bstr& n, const Variant& v) override {
        return Note("param " + n.Str() + " " + Text(v));
    }
    HRESULT _OffsetChange(const Variant&) override { return S_OK; }
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override {
        *widget = new QWidget(parent);
        return S_OK;
    }

  private:
    HRESULT Note(const std::string& call) { return notes_.Note(call); }
    Notebook notes_;
};

// The container's sink of DMultiViewEvents.
class EventSink : public ComObject<EventSink, DMultiViewEvents> {
  public:
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant*, EXCEPINFO* e,
                   UINT*) override {
        // Parameter blocks that fail CheckDispParams are refused before anything is recorded.
        if (!params || FAILED(CheckDispParams(*params)))
            return E_INVALIDARG;
        std::string call = std::to_string(dispid) + "(";
        // rgvarg holds arguments last first. Counting down from cArgs writes them in declaration
        // order, so one I4 of 300000 gives "1(300000)".
        for (UINT i = params->cArgs; i > 0; --i)
            call += Text(params->rgvarg[i - 1]) + (i > 1 ? "," : "");
        // Any call not made as a plain method gets a " flags?" suffix, so string comparisons in
        // tests catch it.
        calls.push_back(call + ")" + (flags == DISPATCH_METHOD ? "" : " flags?"));
        // On failure the source and description are filled only if the caller passed an EXCEPINFO.
        // MultiViewTest expects the view to pass "Not now." on as error information.
        if (FAILED(result) && e) {
            e->bstrSource = Bstr("Container");
            e->bstrDescription = Bstr("Not now.");
        }
        return result;
    }
    std::vector<std::string> calls;
    HRESULT result = S_OK;
};

}  // namespace vora::visual::testing
