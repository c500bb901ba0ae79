#pragma once
// An averaged ECG complex for trace and page tests: it answers its T/QRS ratio and biphasic
// grade, and writes every Draw call it gets into a shared log instead of drawing.
#include <cstdio>
#include <string>
#include <vector>

#include "interfaces/Adapter.h"
#include "platform/com/ComObject.h"

namespace vora::visual::testing {

class FakeEcgComplex : public ComObject<FakeEcgComplex, IEcgComplex, ISimpleDraw> {
  public:
    FakeEcgComplex(int8_t tqrs, int8_t bp, std::vector<std::string>* log)
        : tqrs_(tqrs), bp_(bp), log_(log) {}

    HRESULT get_tqrs(int8_t* v) override { return Get(tqrs_, v); }
    HRESULT get_bp(int8_t* v) override { return Get(bp_, v); }
    HRESULT get_stOffset(BYTE* v) override { return Get(BYTE{0}, v); }
    HRESULT get_stSlope(BYTE* v) override { return Get(BYTE{0}, v); }
    HRESULT get_qrsAmplitude(SHORT* v) override { return Get(SHORT{0}, v); }
    HRESULT get_RAmplitude(SHORT* v) override { return Get(SHORT{0}, v); }
    HRESULT get_ZeroLevel(SHORT* v) override { return Get(SHORT{0}, v); }

    HRESULT Draw(vora::gdi::DeviceContext* dc, RECT rc, const Bstr& param) override {
        char text[120];
        std::snprintf(text, sizeof text, "Draw(%d,%d,%d,%d,%s) tqrs %d", rc.left, rc.top, rc.right,
                      rc.bottom, param.Str().c_str(), tqrs_);
        log_->push_back(text);
        clipAtDraw = dc ? dc->GetClipBox() : RECT{};
        return S_OK;
    }
    HRESULT Size(SIZE* size) override { return Get(SIZE{300, 200}, size); }

    RECT clipAtDraw{};

  private:
    template <class T>
    static HRESULT Get(T value, T* out) {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    int8_t tqrs_;
    int8_t bp_;
    std::vector<std::string>* log_;
};

}  // namespace vora::visual::testing
