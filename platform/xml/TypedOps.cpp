// Typed values of the node objects.
#include "platform/xml/NodeOps.h"

namespace vora::xml::ops {

HRESULT GetDataType(xmlNodePtr node, Variant* type) {
    return E_NOTIMPL;
}
HRESULT PutDataType(xmlNodePtr node, const Bstr& type) {
    return E_NOTIMPL;
}
HRESULT GetTypedValue(xmlNodePtr node, Variant* value) {
    return E_NOTIMPL;
}
HRESULT PutTypedValue(XmlDocument& doc, xmlNodePtr node, const Variant& value) {
    return E_NOTIMPL;
}

}  // namespace vora::xml::ops
