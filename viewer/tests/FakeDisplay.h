/*
 * Fakes of the composite view, its two plots, its settings and the printout, each answering the
 * display interfaces from plain fields instead of drawing anything. All of them share one CallLog
 * and one FakeFaults through FakeLogged. A call that changes something writes "name call(args)"
 * into the log and then asks the faults for its result. Getters answer from the stored fields
 * without logging, and methods the recording view is not checked on return E_NOTIMPL.
 * FakeDisplay::Factories hands out callbacks that build these fakes on demand and keeps each view
 * it makes so a test can inspect it.
 */
#pragma once
// A composite view, its two plots, its settings and a printout that keep their state and
// write every call that changes something into one log ("main ShowBand(4,on)"), so the
// recording view's commands can be checked call by call without the display module.
#include <QWidget>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "viewer/recording/DisplayFactories.h"

namespace vora::testing {

using CallLog = std::shared_ptr<std::vector<std::string>>;

// Only VARIANT_TRUE reads as "on"; any other value, not just VARIANT_FALSE, is logged as "off".
inline std::string OnOff(VARIANT_BOOL b) {
    return b == VARIANT_TRUE ? "on" : "off";
}

// VT_ERROR is logged as "missing" and a BSTR as its text; every other variant type becomes "?".
inline std::string ModeText(const Variant& mode) {
    return mode.vt() == VT_ERROR ? "missing" : mode.vt() == VT_BSTR ? mode.bstrVal().Str() : "?";
}

// What a fake does when a named call is made: fail with a description, or throw.
struct FakeFaults {
    // Compared with the whole "name call" string; Note always puts a space between them, so the
    // empty default never matches a call.
    std::string failing;  // "main ShowBand" and the like
    HRESULT result = E_INVALIDARG;
    std::string description;
    bool throws = false;

    // Any call other than the configured one succeeds; only one fault can be configured at a time.
    HRESULT Check(const std::string& call) const {
        if (call != failing) {
            return S_OK;
        }
        if (throws) {
            throw std::runtime_error("fault");
        }
        // With no description the bare result is returned; otherwise the description goes to
        // ReportError with source "Fake" and a null GUID, and its return value is passed on.
        return description.empty() ? result : ReportError("Fake", GUID_NULL, description, result);
    }
};

// Base for the fakes: the shared log and faults, plus the name that prefixes every logged call.
class FakeLogged {
  public:
    FakeLogged(CallLog log, std::shared_ptr<FakeFaults> faults, std::string name)
        : log_(std::move(log)), faults_(std::move(faults)), name_(std::move(name)) {}

  protected:
    // Logs "name call(args)"; the result of a configured fault, else S_OK.
    HRESULT Note(const std::string& call, const std::string& args = "") {
        // The call is logged before the fault is checked, so even a failing or throwing call shows
        // up in the log.
        log_->push_back(name_ + " " + call + "(" + args + ")");
        return faults_->Check(name_ + " " + call);
    }

  private:
    CallLog log_;
    std::shared_ptr<FakeFaults> faults_;
    std::string name_;
};

// Built with its plot's name, so its calls log as "main ShowBand(4,on)" rather than under a name
// of its own.
class FakePlotManager : public ComObject<FakePlotManager, IPlotManager>, FakeLogged {
  public:
    using FakeLogged::FakeLogged;
    HRESULT AddBand(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT AddPlottable(const Bstr&, LONG, LONG, IUnknown*, const Variant&) override {
        return E_NOTIMPL;
    }
    HRESULT pixelHeight(LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeSliceTrack(ITrackByte*) override { return E_NOTIMPL; }
    HRESULT get_TimeSliceTrack(ITrackByte**) override { return E_NOTIMPL; }
    HRESULT GetVisualExtent(LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT TimeToVisual(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT VisualToTime(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT ShowBand(LONG band, VARIANT_BOOL show) override {
        // The state is stored before Note, so it stays changed even when a fault is returned.
        bands[band] = show;
        return Note("ShowBand", std::to_string(band) + "," + OnOff(show));
    }
    HRESULT BandVisible(LONG band, VARIANT_BOOL* shown) override {
        *shown = bands.count(band) ? bands[band] : VARIANT_TRUE;
        return S_OK;
    }
    HRESULT EditPlottable(const Bstr& id, LONG start, LONG end, const Variant& mode) override {
        return Note("EditPlottable", id.Str() + "," + std::to_string(start) + "," +
                                         std::to_string(end) + "," + ModeText(mode));
    }
    HRESULT ShowPlottable(const Bstr& id, VARIANT_BOOL show) override {
        return Note("ShowPlottable", id.Str() + "," + OnOff(show));
    }
    HRESULT SetSeparator(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT Reset() override { return Note("Reset"); }

    std::map<LONG, VARIANT_BOOL> bands;
};

class FakeSimplePlot : public ComObject<FakeSimplePlot, ISimplePlot>, FakeLogged {
  public:
    // The plot's manager shares its log, its faults and its name.
    FakeSimplePlot(CallLog log, std::shared_ptr<FakeFaults> faults, const std::string& name)
        : FakeLogged(log, faults, name),
          manager(FakePlotManager::CreateObject(log, faults, name)) {}
    HRESULT put_BackColor(OLE_COLOR) override { return E_NOTIMPL; }
    HRESULT get_BackColor(OLE_COLOR*) override { return E_NOTIMPL; }
    HRESULT put_ForeColor(OLE_COLOR) override { return E_NOTIMPL; }
    HRESULT get_ForeColor(OLE_COLOR*) override { return E_NOTIMPL; }
    HRESULT get_TimeScale(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeScale(LONG) override { return E_NOTIMPL; }
    HRESULT get_Offset(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Offset(LONG) override { return E_NOTIMPL; }
    HRESULT get_Aspect(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Aspect(LONG) override { return E_NOTIMPL; }
    HRESULT get_Path(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Path(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_PlotManager(IPlotManager** pVal) override {
        // CopyTo hands the caller a reference of its own to the same manager.
        return ComPtr<IPlotManager>(manager.Get()).CopyTo(pVal);
    }
    HRESULT Redraw() override { return Note("Redraw"); }

    ComPtr<FakePlotManager> manager;
};

class FakeConfiguration : public ComObject<FakeConfiguration, IViewConfiguration>, FakeLogged {
  public:
    using FakeLogged::FakeLogged;
    HRESULT Init(IVisual*) override { return E_NOTIMPL; }
    HRESULT get_HDPI(LONG*) override { return E_NOTIMPL; }
    HRESULT put_HDPI(LONG) override { return E_NOTIMPL; }
    HRESULT get_VDPI(LONG*) override { return E_NOTIMPL; }
    HRESULT put_VDPI(LONG) override { return E_NOTIMPL; }
    HRESULT get_HRScaleType(EHRScale* v) override {
        *v = hrScale;
        return S_OK;
    }
    HRESULT put_HRScaleType(EHRScale v) override {
        hrScale = v;
        return Note("put_HRScaleType", std::to_string(v));
    }
    HRESULT get_TimeScale(LONG* v) override {
        *v = timeScale;
        return S_OK;
    }
    HRESULT put_TimeScale(LONG v) override {
        timeScale = v;
        return Note("put_TimeScale", std::to_string(v));
    }
    HRESULT LoadFromRegistry(const Bstr& key, VARIANT_BOOL user) override {
        // A configured fault wins; otherwise only the user load returns userResult, the machine
        // load always succeeds, and the key is ignored.
        const HRESULT fault = Note("LoadFromRegistry", user == VARIANT_TRUE ? "user" : "machine");
        return FAILED(fault) ? fault : user == VARIANT_TRUE ? userResult : S_OK;
    }
    HRESULT SaveToRegistry(const Bstr&, VARIANT_BOOL user) override {
        return Note("SaveToRegistry", user == VARIANT_TRUE ? "user" : "machine");
    }
    HRESULT get_DisplayPatientInfo(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_DisplayPatientInfo(VARIANT_BOOL) override { return E_NOTIMPL; }

    // Starting values that the getters report until a put changes them.
    LONG timeScale = 1;
    EHRScale hrScale = hrs50to210;
    // Lets a test make the user settings load fail without logging a fault.
    HRESULT userResult = S_OK;
};

// Serves both IPlotPrintout and IVisual; put calls log only whether a pointer was passed, as
// "configuration", "recording" or "null".
class FakePrintout : public ComObject<FakePrintout, IPlotPrintout, IVisual>, FakeLogged {
  public:
    using FakeLogged::FakeLogged;
    HRESULT Print(vora::gdi::DeviceContext*, LONG) override { return E_NOTIMPL; }
    HRESULT get_Path(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Path(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_PlotManager(IPlotManager**) override { return E_NOTIMPL; }
    HRESULT get_Configuration(IViewConfiguration**) override { return E_NOTIMPL; }
    HRESULT put_Configuration(IViewConfiguration* c) override {
        return Note("put_Configuration", c ? "configuration" : "null");
    }
    HRESULT get_TimeScale(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeScale(LONG) override { return E_NOTIMPL; }
    HRESULT TotalPages(LONG*) override { return E_NOTIMPL; }
    HRESULT Reset() override { return Note("Reset"); }
    HRESULT IsEventLogPage(LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT Init(vora::gdi::DeviceContext*) override { return E_NOTIMPL; }
    HRESULT get_Recording(IRecording**) override { return E_NOTIMPL; }
    HRESULT put_Recording(IRecording* r) override {
        return Note("put_Recording", r ? "recording" : "null");
    }
    HRESULT get_TimeOffset(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeOffset(LONG) override { return E_NOTIMPL; }
};

// The composite view is logged as "view"; its main plot, overview and settings are separate fakes
// named "main", "overview" and "configuration", all writing into the same log.
class FakeMultiView : public ComObject<FakeMultiView, IMultiView, IVisual, IWindowedControl,
                                       ConnectionPointContainer>,
                      FakeLogged {
  public:
    FakeMultiView(CallLog log, std::shared_ptr<FakeFaults> faults)
        : FakeLogged(log, faults, "view"),
          main(FakeSimplePlot::CreateObject(log, faults, "main")),
          overview(FakeSimplePlot::CreateObject(log, faults, "overview")),
          configuration(FakeConfiguration::CreateObject(log, faults, "configuration")) {}

    HRESULT get_Path(Bstr* p) override {
        *p = path;
        return Note("get_Path");
    }
    HRESULT put_Path(const Bstr& newPath) override {
        // The new path is kept even when the call fails; a configured fault wins over pathResult.
        const HRESULT fault = Note("put_Path", newPath.Str());
        path = newPath;
        return FAILED(fault) ? fault : pathResult;
    }
    HRESULT get_Offset(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Offset(LONG v) override { return Note("put_Offset", std::to_string(v)); }
    HRESULT get_OverviewVisible(VARIANT_BOOL* v) override {
        *v = overviewVisible;
        return S_OK;
    }
    HRESULT put_OverviewVisible(VARIANT_BOOL v) override {
        overviewVisible = v;
        return Note("put_OverviewVisible", OnOff(v));
    }
    HRESULT get_TabPagesVisible(VARIANT_BOOL* v) override {
        *v = tabPagesVisible;
        return S_OK;
    }
    HRESULT put_TabPagesVisible(VARIANT_BOOL v) override {
        tabPagesVisible = v;
        return Note("put_TabPagesVisible", OnOff(v));
    }
    HRESULT get_MainPlot(ISimplePlot** p) override {
        return ComPtr<ISimplePlot>(main.Get()).CopyTo(p);
    }
    HRESULT get_Overview(ISimplePlot** p) override {
        return ComPtr<ISimplePlot>(overview.Get()).CopyTo(p);
    }
    HRESULT AddTabbedControl(const Bstr&, const Bstr&, IDispatch**) override { return E_NOTIMPL; }
    HRESULT get_Configuration(IViewConfiguration** p) override {
        return ComPtr<IViewConfiguration>(configuration.Get()).CopyTo(p);
    }
    HRESULT Reset() override { return Note("Reset"); }
    HRESULT Init() override { return E_NOTIMPL; }
    // No recording behind the fake: the view hands on what it gets.
    HRESULT get_Recording(IRecording** r) override {
        *r = nullptr;
        return S_OK;
    }
    HRESULT put_Recording(IRecording*) override { return E_NOTIMPL; }
    HRESULT get_TimeOffset(LONG*) override { return E_NOTIMPL; }
    HRESULT put_TimeOffset(LONG) override { return E_NOTIMPL; }
    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override {
        *widget = new QWidget(parent);
        return S_OK;
    }

    ComPtr<FakeSimplePlot> main;
    ComPtr<FakeSimplePlot> overview;
    ComPtr<FakeConfiguration> configuration;
    VARIANT_BOOL overviewVisible = VARIANT_TRUE;
    VARIANT_BOOL tabPagesVisible = VARIANT_TRUE;
    HRESULT pathResult = S_OK;
    Bstr path;
    // The view's event connection point, bound to this view.
    ConnectionPoint<DMultiViewEvents> events{this};
};

// Factories that hand out fresh fakes, all writing into one log; the last view made is kept.
struct FakeDisplay {
    // One log and one fault set are shared by every fake these factories make.
    CallLog log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeFaults> faults = std::make_shared<FakeFaults>();
    // Every view made is kept alive here, in order of creation.
    std::vector<ComPtr<FakeMultiView>> views;
    HRESULT controlResult = S_OK;

    DisplayFactories Factories() {
        DisplayFactories f;
        // The callbacks capture this, so the FakeDisplay must outlive every factory handed out.
        f.control = [this](const std::string& progId, IUnknown** control) {
            // The create request is logged before controlResult is checked, so a failed create
            // still appears in the log and makes no view.
            log->push_back("create " + progId);
            if (FAILED(controlResult)) {
                return controlResult;
            }
            views.push_back(FakeMultiView::CreateObject(log, faults));
            // Converting through IMultiView* picks one path to IUnknown among the view's several
            // interface bases.
            return ComPtr<IUnknown>(static_cast<IMultiView*>(views.back().Get())).CopyTo(control);
        };
        f.printout = [this](IUnknown** printout) {
            // The printout is not kept here; only the reference handed out holds it.
            auto p = FakePrintout::CreateObject(log, faults, "printout");
            return ComPtr<IUnknown>(static_cast<IPlotPrintout*>(p.Get())).CopyTo(printout);
        };
        return f;
    }
    // Needs at least one successful control creation; with no view made, views.back() is
    // undefined.
    FakeMultiView& View() { return *views.back().Get(); }
    // The log from now on.
    void ClearLog() { log->clear(); }
};

}  // namespace vora::testing
