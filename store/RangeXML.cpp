/*
 * Walks an XML track's node list forward. MoveFirst resets the list and takes its first node, and
 * MoveNext takes the next one. current_ holds that node and is null once the list is exhausted.
 * Time, text and data are read from current_, and IsAtEOF is true exactly when it is null.
 */
#include "store/RangeXML.h"

#include "store/EventXML.h"
#include "store/TrackXML.h"
#include "store/XmlEventTime.h"

namespace vora::store {

RangeXML::RangeXML(ComPtr<TrackXML> track, ComPtr<IXMLDOMNodeList> nodes, LONG t1, LONG t2,
                   BOOL whole)
    : track_(std::move(track)), nodes_(std::move(nodes)), t1_(t1), t2_(t2), whole_(whole) {}

RangeXML::~RangeXML() = default;

HRESULT RangeXML::MoveFirst() {
    HRESULT hr = nodes_->reset();
    if (FAILED(hr))
        return hr;
    hr = nodes_->nextNode(&current_);
    // S_FALSE at the list's end becomes S_OK; the end then shows as a null current node.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT RangeXML::MoveNext() {
    HRESULT hr = nodes_->nextNode(&current_);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT RangeXML::Time(LONG* retVal) {
    if (!retVal || !current_)
        return E_POINTER;
    return ReadEventTime(current_.Get(), retVal);
}

HRESULT RangeXML::StringData(Bstr* retVal) {
    if (!retVal || !current_)
        return E_POINTER;
    return current_->get_text(retVal);
}

HRESULT RangeXML::Event(IEvent** retVal) {
    if (!retVal)
        return E_POINTER;
    *retVal = nullptr;
    // With no current node, or a node that is not an element, the event is made with no element
    // and its getters give E_POINTER.
    ComPtr<IXMLDOMElement> element;
    if (current_)
        current_->QueryInterface(&element);
    ComPtr<EventXML> event = EventXML::CreateObject(element);
    if (!event)
        return E_OUTOFMEMORY;
    return event->QueryInterface(IEvent::iid, reinterpret_cast<void**>(retVal));
}

HRESULT RangeXML::IsEmpty(VARIANT_BOOL* retVal) {
    if (!retVal)
        return E_POINTER;
    LONG length = 0;
    HRESULT hr = nodes_->get_length(&length);
    if (FAILED(hr))
        return hr;
    *retVal = length == 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT RangeXML::IsAtEOF(VARIANT_BOOL* retVal) {
    if (!retVal)
        return E_POINTER;
    *retVal = current_ ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
}

HRESULT RangeXML::Data(IUnknown** retVal) {
    if (!retVal || !current_)
        return E_POINTER;
    *retVal = current_.Get();
    // The caller receives its own reference to the node.
    current_->AddRef();
    return S_OK;
}

}  // namespace vora::store
