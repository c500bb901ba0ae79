#pragma once
// The composite view's own IDispatch: its table of member names and an Invoke over any
// IMultiView. Only the container's scripts and tests call the view by name; everything else
// uses IMultiView directly.
#include "interfaces/VorVisual.h"
#include "platform/com/Dispatch.h"

namespace vora::visual {

// The dispatch id of a member name ("OverviewVisible", "get_OverviewVisible", ...; case
// ignored). DISP_E_UNKNOWNNAME (and DISPID_UNKNOWN) for any other name, null included;
// E_POINTER for a null dispid.
HRESULT MultiViewIdOfName(const char* name, DISPID* dispid);

// Calls the member `dispid` of view with the arguments of params. A member's failure is
// returned as it is, its error information moved into *excepInfo when given.
//   DISP_E_BADVARTYPE       no argument block
//   E_INVALIDARG            an argument count without its array
//   DISP_E_BADPARAMCOUNT    more than 3 arguments, or not the member's count
//   DISP_E_NONAMEDARGS      named arguments other than one DISPID_PROPERTYPUT
//   DISP_E_TYPEMISMATCH     an argument that does not convert; *argErr is its index in rgvarg
//   DISP_E_MEMBERNOTFOUND   an unknown dispid, or a property called as neither get nor put
HRESULT InvokeMultiView(IMultiView* view, DISPID dispid, uint16_t flags, DISPPARAMS* params,
                        Variant* result, EXCEPINFO* excepInfo, UINT* argErr);

}  // namespace vora::visual
