/*
 * Stores an XML track as a DOM document whose root element holds one child element per event, each
 * with its time in an attribute, kept in time order by AddEvent. Tag, name and start time are
 * attributes of the root. Ranges are node lists handed to RangeXML, either an XPath selection by
 * time or all of the root's children. get_Length caches the child count against a change counter
 * from the XML layer. Save and GetSizeMax both work from the document's serialized text.
 */
#include "store/TrackXML.h"

#include <string>

#include "interfaces/RecordingContract.h"
#include "platform/com/StreamWrite.h"
#include "platform/com/Variant.h"
#include "platform/xml/XmlChanges.h"
#include "store/RangeXML.h"
#include "store/TrackTime.h"
#include "store/XmlEventTime.h"

namespace vora::store {

namespace {
// The document of a new track: its root with an empty tag and name.
std::string EmptyTrack() {
    using namespace recording::xml;
    // The new root has its tag and name attributes from the start, holding empty text.
    return std::string("<?xml version='1.0'?>\r\n<") + kTrackRoot + " " + kTrackTag + "='' " +
           kTrackName + "=''></" + kTrackRoot + ">";
}

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    // A null node, a failed type query or any non-element child, such as text or a comment, all
    // count as not an element.
    return node && SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT;
}

// The sibling before node, passing over `skip`.
ComPtr<IXMLDOMNode> PreviousSkipping(IXMLDOMNode* node, IXMLDOMNode* skip) {
    ComPtr<IXMLDOMNode> prev;
    node->get_previousSibling(&prev);
    // Only one node is passed over: when prev is skip, the node before it is returned whatever it
    // is. This way the element being placed never counts as its own neighbour.
    if (prev && SameObject(prev.Get(), skip)) {
        ComPtr<IXMLDOMNode> before;
        prev->get_previousSibling(&before);
        return before;
    }
    return prev;
}
}  // namespace

HRESULT TrackXML::FinalConstruct() {
    HRESULT hr = CreateXmlDocument(&doc_);
    if (FAILED(hr))
        return hr;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // A parse failure can come back as a success code with ok false, so both are checked.
    hr = doc_->loadXML(Bstr(EmptyTrack()), &ok);
    if (FAILED(hr))
        return hr;
    if (ok != VARIANT_TRUE)
        return E_FAIL;
    hr = doc_->get_documentElement(&root_);
    if (FAILED(hr))
        return hr;
    return root_ ? S_OK : E_FAIL;
}

HRESULT TrackXML::GetText(const char* attribute, Bstr* out) {
    if (!out)
        return E_POINTER;
    Variant v;
    HRESULT hr = ReadAttribute(root_.Get(), attribute, VT_BSTR, &v);
    if (FAILED(hr))
        return hr;
    *out = v.bstrVal();
    return S_OK;
}

HRESULT TrackXML::PutText(const char* attribute, const Bstr& value) {
    // A null value is written as empty text, so the attribute stays present on the root.
    return root_->setAttributeText(Bstr(attribute), value.IsNull() ? Bstr("") : value);
}

HRESULT TrackXML::get_Length(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    // Any change made through the XML layer, to this document or another, counts again.
    const uint64_t changes = xml::XmlChangeCount();
    // Example: two calls with no XML change between them. The second returns the cached count
    // without touching the DOM, and any change anywhere forces a recount. All child nodes are
    // counted, elements or not.
    if (changes == lengthAt_) {
        *pVal = length_;
        return S_OK;
    }
    ComPtr<IXMLDOMNodeList> children;
    HRESULT hr = root_->get_childNodes(&children);
    if (FAILED(hr))
        return hr;
    hr = children->get_length(pVal);
    if (SUCCEEDED(hr)) {
        length_ = *pVal;
        // The cache is updated only on success, so a failed count is retried on the next call.
        lengthAt_ = changes;
    }
    return hr;
}

HRESULT TrackXML::get_Type(ETrackType* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = ttXML;
    return S_OK;
}

HRESULT TrackXML::MakeRange(ComPtr<IXMLDOMNodeList> nodes, LONG t1, LONG t2, BOOL whole,
                            IRange** range) {
    ComPtr<RangeXML> r =
        RangeXML::CreateObject(ComPtr<TrackXML>(this), std::move(nodes), t1, t2, whole);
    if (!r)
        return E_OUTOFMEMORY;
    return r->QueryInterface(IRange::iid, reinterpret_cast<void**>(range));
}

// Every child element whose `t` lies within [t1, t2], in document order; unlike the other
// tracks, no event after t2.
HRESULT TrackXML::GetRange(LONG t1, LONG t2, IRange** range) {
    if (!range)
        return E_POINTER;
    *range = nullptr;
    std::string query =
        "/track/*[@t >= " + std::to_string(t1) + " and @t <= " + std::to_string(t2) + "]";
    ComPtr<IXMLDOMNodeList> nodes;
    HRESULT hr = doc_->selectNodes(Bstr(query), &nodes);
    if (FAILED(hr))
        return hr;
    return MakeRange(std::move(nodes), t1, t2, FALSE_, range);
}

HRESULT TrackXML::GetAll(IRange** range) {
    if (!range)
        return E_POINTER;
    *range = nullptr;
    ComPtr<IXMLDOMNodeList> children;
    HRESULT hr = root_->get_childNodes(&children);
    if (FAILED(hr))
        return hr;
    // -1, -1 and TRUE_ mark a whole-track range, in the same way as the template tracks' GetAll.
    return MakeRange(std::move(children), -1, -1, TRUE_, range);
}

HRESULT TrackXML::SaveToFile(const Bstr& fileName) {
    return doc_->save(fileName);
}

HRESULT TrackXML::get_LastEventTime(LONG* pVal) {
    if (!pVal)
        return E_POINTER;
    ComPtr<IXMLDOMNode> last;
    HRESULT hr = root_->get_lastChild(&last);
    if (FAILED(hr))
        return hr;
    // An empty track, or one whose last child is not an element, reports -1.
    if (!IsElement(last.Get())) {
        *pVal = -1;
        return S_OK;
    }
    return ReadEventTime(last.Get(), pVal);
}

HRESULT TrackXML::get_StartTime(DATE* pVal) {
    if (!pVal)
        return E_POINTER;
    Variant v;
    HRESULT hr = ReadAttribute(root_.Get(), recording::xml::kTrackStartTime, VT_DATE, &v);
    if (FAILED(hr))
        return hr;
    *pVal = v.date();
    return S_OK;
}

// Written in the component layer's one fixed date form, which the display reads too.
HRESULT TrackXML::put_StartTime(DATE v) {
    return WriteAttribute(root_.Get(), recording::xml::kTrackStartTime, Variant::Date(v));
}

HRESULT TrackXML::ToAbsoluteTime(LONG t, VARIANT_BOOL bLocal, DATE* pVal) {
    if (!pVal)
        return E_POINTER;
    DATE start = 0;
    HRESULT hr = get_StartTime(&start);
    if (FAILED(hr))
        return hr;
    return AbsoluteTrackTime(start, t, bLocal, pVal);
}

HRESULT TrackXML::get_LocalStartTime(DATE* pVal) {
    if (!pVal)
        return E_POINTER;
    DATE start = 0;
    HRESULT hr = get_StartTime(&start);
    if (FAILED(hr))
        return hr;
    return LocalTrackTime(start, pVal);
}

HRESULT TrackXML::FindPlace(IXMLDOMNode* element, LONG t, ComPtr<IXMLDOMNode>& before) {
    before = nullptr;
    ComPtr<IXMLDOMNode> last;
    root_->get_lastChild(&last);
    // The element being added is passed over wherever it sits, so an event already in the track is
    // placed as if it were absent.
    if (last && SameObject(last.Get(), element))
        last = PreviousSkipping(last.Get(), element);
    if (!IsElement(last.Get()))
        return S_OK;  // no element at the end: append
    LONG lastTime = 0;
    HRESULT hr = ReadEventTime(last.Get(), &lastTime);
    if (FAILED(hr))
        return hr;
    // Common case: the new time is at or after the last event's time, so before stays null and the
    // element is appended. Example: last event at 50 and t = 50 appends after it, keeping equal
    // times in arrival order.
    if (lastTime <= t)
        return S_OK;

    // Walk back over the later events; a child that is no element ends the walk as if the
    // front had been reached.
    ComPtr<IXMLDOMNode> later = last;
    for (;;) {
        ComPtr<IXMLDOMNode> prev = PreviousSkipping(later.Get(), element);
        if (!IsElement(prev.Get())) {
            // Reaching the front means every element is later than t, so the new event goes before
            // the first child, or before the node after the element if the element itself is
            // first.
            root_->get_firstChild(&before);
            if (before && SameObject(before.Get(), element)) {
                ComPtr<IXMLDOMNode> next;
                before->get_nextSibling(&next);
                before = next;
            }
            return S_OK;
        }
        LONG prevTime = 0;
        hr = ReadEventTime(prev.Get(), &prevTime);
        if (FAILED(hr))
            return hr;
        // Example: events at 10, 20, 30 and t = 20. The walk moves from 30 (later than 20) to 20
        // (not later), so before is the 30 node and the new event lands between 20 and 30.
        if (prevTime <= t) {
            before = later;
            return S_OK;
        }
        later = prev;
    }
}

// Inserts the element in time order after every event with the same time. The root itself
// is refused (it cannot become its own child); an element already in the track is placed
// as if it were not there, and it gets its new `t` only once its place is known.
HRESULT TrackXML::AddEvent(LONG Time, IUnknown* Event) {
    if (!Event)
        return E_POINTER;
    ComPtr<IXMLDOMNode> node;
    // An object that is not a DOM node, or a node that is not an element, both yield E_POINTER.
    if (FAILED(Event->QueryInterface(&node)) || !node)
        return E_POINTER;
    ComPtr<IXMLDOMElement> element;
    if (FAILED(node->QueryInterface(&element)) || !element)
        return E_POINTER;
    if (SameObject(element.Get(), root_.Get()))
        return E_INVALIDARG;

    ComPtr<IXMLDOMNode> before;
    HRESULT hr = FindPlace(node.Get(), Time, before);
    if (FAILED(hr))
        return hr;
    hr = WriteAttribute(element.Get(), recording::xml::kTime, Variant(Time));
    if (FAILED(hr))
        return hr;
    // A null before appends. An element already under the root is moved by insertBefore, not
    // duplicated.
    hr = root_->insertBefore(node.Get(), before.Get(), nullptr);
    if (FAILED(hr))
        return hr;
    // Sinks get the added event's time as the first bound and -1 as the second.
    trackEvents_.Fire([&](_TrackEvents& sink) { return sink.RangeUpdated(Time, -1); });
    return S_OK;
}

HRESULT TrackXML::CreateEventElement(const Bstr& Name, IUnknown** Event) {
    if (!Event)
        return E_POINTER;
    *Event = nullptr;
    ComPtr<IXMLDOMElement> element;
    HRESULT hr = doc_->createElement(Name, &element);
    if (FAILED(hr))
        return hr;
    // The element belongs to this document but is not inserted. The caller passes it to AddEvent
    // to give it a time and a place.
    return element->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(Event));
}

HRESULT TrackXML::get_Xml(IUnknown** doc) {
    if (!doc)
        return E_POINTER;
    *doc = doc_.Get();
    // The caller gets a counted reference to the live document, so edits made through it change
    // the track directly.
    doc_->AddRef();
    return S_OK;
}

HRESULT TrackXML::GetClassID(CLSID* pClassID) {
    if (!pClassID)
        return E_FAIL;
    *pClassID = CLSID_TrackXML;
    return S_OK;
}

// The document's XML text.
HRESULT TrackXML::Save(IStream* stream, BOOL fClearDirty) {
    if (!stream)
        return E_POINTER;
    Bstr text;
    HRESULT hr = doc_->get_xml(&text);
    if (FAILED(hr))
        return hr;
    hr = com::WriteAll(stream, text.CStr(), text.Length());
    // Dirty is cleared only when the write succeeded and the caller asked for it.
    if (SUCCEEDED(hr) && fClearDirty)
        dirty_ = FALSE_;
    return hr;
}

HRESULT TrackXML::GetSizeMax(ULARGE_INTEGER* pcbSize) {
    if (!pcbSize)
        return E_POINTER;
    Bstr text;
    HRESULT hr = doc_->get_xml(&text);
    if (FAILED(hr))
        return hr;
    *pcbSize = text.Length();
    return S_OK;
}

}  // namespace vora::store
