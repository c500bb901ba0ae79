#pragma once
// An object that draws itself as the hover pop-up shows it: 300 by 200 pixels, a red block
// inset 20 pixels in the rectangle it is given. It remembers how it was asked to draw.
#include <string>

#include "interfaces/Adapter.h"
#include "platform/com/ComObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

namespace vora::visual::testing {

inline constexpr COLORREF kComplexInk = 0x000000FF;  // red

class FakeComplex : public ComObject<FakeComplex, ISimpleDraw> {
  public:
    HRESULT Draw(vora::gdi::DeviceContext* hdc, RECT rc, const Bstr& param) override {
        drawnIn = rc;
        drawParam = param.Str();
        ++draws;
        hdc->FillRect(RECT{rc.left + 20, rc.top + 20, rc.right - 20, rc.bottom - 20},
                      vora::gdi::CreateSolidBrush(kComplexInk));
        return S_OK;
    }
    HRESULT Size(SIZE* size) override {
        *size = SIZE{300, 200};
        return S_OK;
    }

    RECT drawnIn{};
    std::string drawParam;
    int draws = 0;
};

}  // namespace vora::visual::testing
