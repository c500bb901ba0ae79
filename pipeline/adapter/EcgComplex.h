#pragma once
// One averaged fetal ECG complex of a T/QRS record. The adapter fills it right after creating
// it; it is read-only from then on and draws itself.
#include <cstddef>
#include <new>

#include "interfaces/Adapter.h"
#include "pipeline/adapter/EcgDrawing.h"
#include "platform/com/ClassInfo.h"
#include "platform/com/ComObject.h"

namespace vora::adapter {

// The record's values as the parser hands them over.
struct EcgComplexValues {
    LONG tqrs = 0;  // the low 8 bits are kept, as a signed value
    LONG bp = 0;
    LONG stOffset = 0;
    LONG stSlope = 0;
    SHORT qrsAmplitude = 0;
    EcgSamples complex{};
};

class EcgComplex final : public ComObject<EcgComplex, IEcgComplex, IEcgComplexEx, ISimpleDraw,
                                          ProvideClassInfo2<void>> {
  public:
    // The sample that holds the complex's baseline level.
    static constexpr int kZeroLevelSample = 82;

    // Complexes live in the module's pool (see EcgComplexPool).
    static void* operator new(size_t bytes);
    static void* operator new(size_t bytes, const std::nothrow_t&) noexcept;
    static void operator delete(void* place) noexcept;

    void Fill(const EcgComplexValues& v);

    // IEcgComplex
    HRESULT get_tqrs(int8_t* pVal) override;
    HRESULT get_bp(int8_t* pVal) override;
    HRESULT get_stOffset(BYTE* pVal) override;
    HRESULT get_stSlope(BYTE* pVal) override;
    HRESULT get_qrsAmplitude(SHORT* pVal) override;
    HRESULT get_RAmplitude(SHORT* pVal) override;
    HRESULT get_ZeroLevel(SHORT* pVal) override;
    // IEcgComplexEx
    HRESULT get_complex(const SHORT** samples) override;
    // ISimpleDraw: param "rotated" (exactly) draws the waveform upright without text.
    HRESULT Draw(vora::gdi::DeviceContext* hdc, RECT rcBounds, const Bstr& param) override;
    HRESULT Size(SIZE* size) override;

  private:
    friend class ComObject<EcgComplex, IEcgComplex, IEcgComplexEx, ISimpleDraw,
                           ProvideClassInfo2<void>>;
    EcgComplex() = default;

    int8_t tqrs_ = 0;
    int8_t bp_ = 0;
    BYTE stOffset_ = 0;
    BYTE stSlope_ = 0;
    SHORT rAmplitude_ = 0;  // never set
    SHORT zeroLevel_ = 0;
    SHORT qrsAmplitude_ = 0;
    EcgSamples complex_{};
};

}  // namespace vora::adapter
