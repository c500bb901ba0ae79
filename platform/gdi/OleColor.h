#pragma once
// OLE_COLOR to a colour reference, as the original's OleTranslateColor without a palette:
// 0x00BBGGRR is the colour itself, 0x80000000 | index a system colour, 0x01xxxxxx a palette
// index (taken as the colour, there being no palettes); anything else is E_INVALIDARG.
#include "platform/base/Export.h"
#include "platform/base/HResult.h"
#include "platform/gdi/GdiTypes.h"

namespace vora::gdi {

VORA_EXPORT HRESULT TranslateOleColor(OLE_COLOR color, COLORREF* out);

// The system colours the drawing layer itself uses, by their index.
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
// The colour of a system colour index; black for an index that names none.
VORA_EXPORT COLORREF SystemColour(int index);

}  // namespace vora::gdi
