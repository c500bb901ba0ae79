/*
 * A recording double for layout and painting tests whose GetTrack answers from a public
 * name-to-track map, while the other members are stubs or only note a path. FullRecording fills
 * that map with empty tracks under fixed channel names, and tests replace or fill entries before
 * handing the recording on. CreateChartClass maps each chart class id to a newly created chart
 * object, handed back as IUnknown for a layout to use.
 */
#pragma once
// A recording for layout and painting tests, and the chart classes of this part of the
// module for a layout's object creation.
#include <map>
#include <string>

#include "interfaces/VorVisual.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "store/NumericTracks.h"
#include "store/TrackUnknown.h"
#include "store/TrackXML.h"
#include "visual/chart/EventTrace.h"
#include "visual/chart/LineTrace.h"
#include "visual/chart/STEventTrace.h"
#include "visual/chart/SimpleGrid.h"
#include "visual/chart/TQRSTrace.h"
#include "visual/chart/TimeLine.h"

namespace vora::visual::testing {

// A recording that answers GetTrack(name, 0) from a table of tracks.
class FakeRecording : public ComObject<FakeRecording, IRecording> {
  public:
    // Keyed by channel name; a name that is absent here is not an error to GetTrack, which answers
    // S_OK with no track.
    std::map<std::string, ComPtr<ITrack>> tracks;

    // Members no test needs answer E_NOTIMPL instead of a value.
    HRESULT get_Channels(IChannelCollection**) override { return E_NOTIMPL; }
    HRESULT SaveToFile(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_Title(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Title(const Bstr&) override { return E_NOTIMPL; }
    HRESULT get_Comments(Bstr*) override { return E_NOTIMPL; }
    HRESULT put_Comments(const Bstr&) override { return E_NOTIMPL; }
    // Loading only notes the path and answers loadResult.
    HRESULT LoadFromFile(const Bstr& p) override {
        path = p;
        return loadResult;
    }
    // Update notices are accepted and dropped.
    HRESULT NotifyUpdate(LONG, LONG) override { return S_OK; }
    HRESULT NotifyTracksAvailable() override { return S_OK; }
    // The out pointer is cleared first, so every early return leaves the caller with no track.
    // Only a string channel with the VT_I4 index 0 is accepted: ("FECG", 1) or a numeric channel
    // gives E_INVALIDARG.
    HRESULT GetTrack(const Variant& channel, const Variant& index, ITrack** pVal) override {
        *pVal = nullptr;
        if (channel.vt() != VT_BSTR || index.vt() != VT_I4 || index.lVal() != 0)
            return E_INVALIDARG;
        const auto it = tracks.find(channel.bstrVal().Str());
        return it == tracks.end() ? S_OK : it->second.CopyTo(pVal);
    }
    // Answers whatever LoadFromFile last stored; before any load it is the default Bstr.
    HRESULT get_Path(Bstr* pVal) override {
        *pVal = path;
        return S_OK;
    }

    // Defaults to E_NOTIMPL, so a load fails unless the test sets another result.
    HRESULT loadResult = E_NOTIMPL;
    Bstr path;
};

// Every channel of a loaded recording; "MHR Display" holds events only when asked.
inline ComPtr<FakeRecording> FullRecording(bool maternalDisplay) {
    // Eight channels get an empty short track each; the maternal display channel gets one event
    // (0, 120) only when asked, so tests can tell an empty channel from a filled one.
    auto r = FakeRecording::CreateObject();
    for (const char* name : {"TOCO", "IUP", "FECG", "US1", "US2", "MHR", "MHR Display", "EVM"})
        r->tracks[name] = vora::store::TrackShort::CreateObject().Get();
    if (maternalDisplay) {
        ComPtr<ITrackShort> mhr;
        r->tracks["MHR Display"]->QueryInterface(ITrackShort::iid, mhr.AsVoidOut());
        mhr->AddEvent(0, 120);
    }
    // These three channels take other track kinds: byte, unknown and XML.
    r->tracks["Time Slices"] = vora::store::TrackByte::CreateObject().Get();
    r->tracks["ECG Average"] = vora::store::TrackUnknown::CreateObject().Get();
    r->tracks["Events"] = vora::store::TrackXML::CreateObject().Get();
    return r;
}

// The classes a chart layout creates.
inline HRESULT CreateChartClass(REFCLSID clsid, IUnknown** object) {
    // Ids are compared in turn and each match creates a fresh object; any other id answers
    // REGDB_E_CLASSNOTREG, the COM code for a class that is not registered.
    if (clsid == CLSID_SimpleGrid)
        return ReturnInterface(SimpleGrid::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(object));
    if (clsid == CLSID_LineTrace)
        return ReturnInterface(LineTrace::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(object));
    if (clsid == CLSID_TimeLine)
        return ReturnInterface(TimeLine::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(object));
    if (clsid == CLSID_TQRSTrace)
        return ReturnInterface(TQRSTrace::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(object));
    if (clsid == CLSID_EventTrace)
        return ReturnInterface(EventTrace::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(object));
    if (clsid == CLSID_STEventTrace)
        return ReturnInterface(STEventTrace::CreateObject(), IID_IUnknown,
                               reinterpret_cast<void**>(object));
    return REGDB_E_CLASSNOTREG;
}

}  // namespace vora::visual::testing
