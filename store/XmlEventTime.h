#pragma once
// The attributes of the XML track's elements as typed values, through their text: a missing
// attribute is a null value, which converts to nothing (DISP_E_TYPEMISMATCH).
#include "platform/com/Variant.h"
#include "platform/xml/XmlDom.h"

namespace vora::store {

// The attribute converted to vt (no flags), into *out.
HRESULT ReadAttribute(IXMLDOMElement* element, const char* name, VARTYPE vt, Variant* out);
// The value converted to text (integers as decimal digits, dates in the component layer's
// fixed form "M/D/YYYY h:mm:ss AM").
HRESULT WriteAttribute(IXMLDOMElement* element, const char* name, const Variant& value);
// The event time `t` of an element as a 32-bit integer. E_POINTER for a node that is not an
// element.
HRESULT ReadEventTime(IXMLDOMNode* node, LONG* t);

}  // namespace vora::store
