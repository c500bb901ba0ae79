/*
 * Builds a page's HTML: it creates a recording through the registry, loads the file, picks one XML
 * track and transforms it with a stylesheet. Each step runs only if every earlier one succeeded,
 * with hr carrying the first failure. On failure *html holds the formatted HRESULT and the taken
 * error text instead of HTML.
 */
#include "testing/vora-dump/PageDump.h"

#include "interfaces/RecordingContract.h"
#include "interfaces/Storage.h"
#include "platform/base/HResult.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Variant.h"
#include "platform/xml/XmlDom.h"
#include "testing/ErrorText.h"
#include "visual/render/XSLRender.h"
#include "visual/render/resources/ResourceIds.h"

namespace vora::testing {

bool DumpRecordingPage(const std::string& path, const std::string& page, std::string* html) {
    const bool events = page == "events";
    // An unknown page name is refused before any object is created.
    if (!events && page != "info") {
        *html = "unknown page " + page;
        return false;
    }
    ComPtr<IRecording> recording;
    HRESULT hr = CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid,
                                  recording.AsVoidOut());
    if (SUCCEEDED(hr))
        hr = recording->LoadFromFile(Bstr(path));
    if (FAILED(hr)) {
        *html = "load failed: " + FormatHResult(hr) + " " + TakeErrorText();
        return false;
    }
    visual::XSLRender render;
    // "events" pairs the event-log sheet with the event-texts sheet. "info" uses the
    // recording-info sheet alone and gets show-patient-info set to 1.
    hr = events
             ? render.Init(Variant::I4(visual::resource::kEventLogSheet),
                           Variant::I4(visual::resource::kEventTextsSheet), Bstr())
             : render.Init(Variant::I4(visual::resource::kRecordingInfoSheet), Variant(), Bstr());
    if (SUCCEEDED(hr) && !events)
        hr = render.SetParam(Bstr("show-patient-info"), Variant::I4(1));
    ComPtr<ITrack> track;
    if (SUCCEEDED(hr)) {
        // Both pages read track 0, from the events channel or from the header channel.
        hr = recording->GetTrack(
            Variant(events ? recording::channel::kEvents : recording::channel::kHeader),
            Variant::I4(0), &track);
    }
    ComPtr<IUnknown> xml;
    // A track without ITrackXML, or XML that is not a DOM document, is reported as E_NOINTERFACE.
    ComPtr<ITrackXML> xmlTrack = track ? track.As<ITrackXML>() : nullptr;
    if (SUCCEEDED(hr))
        hr = xmlTrack ? xmlTrack->get_Xml(&xml) : E_NOINTERFACE;
    ComPtr<IXMLDOMDocument> doc = xml ? xml.As<IXMLDOMDocument>() : nullptr;
    if (SUCCEEDED(hr))
        hr = doc ? render.TransformToText(doc.Get(), html) : E_NOINTERFACE;
    if (FAILED(hr)) {
        *html = "page failed: " + FormatHResult(hr) + " " + TakeErrorText();
        return false;
    }
    return true;
}

}  // namespace vora::testing
