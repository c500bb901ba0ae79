/*
 * Implements the averaged ECG complex object. Its memory comes from one process-wide pool through
 * class-level operator new and delete. Fill copies the parser's values once, the getters copy
 * single fields out through Give, and Draw hands the samples and values to DrawEcg.
 */
#include "pipeline/adapter/EcgComplex.h"

#include "pipeline/adapter/EcgComplexPool.h"

namespace vora::adapter {

namespace {

// A null out-pointer gives E_POINTER and writes nothing.
template <class T>
HRESULT Give(T value, T* out) {
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// Never destroyed: a complex may be released by another module's cleanup at exit.
EcgComplexPool& Pool() {
    // A function-local static, so the pool is built once, on the first allocation, with 64 places
    // per block at least.
    static EcgComplexPool* const pool = new EcgComplexPool(sizeof(EcgComplex), 64);
    return *pool;
}

}  // namespace

void* EcgComplex::operator new(size_t bytes) {
    // The throwing form reuses the nothrow form and turns its null into std::bad_alloc.
    void* place = operator new(bytes, std::nothrow);
    if (!place)
        throw std::bad_alloc();
    return place;
}

void* EcgComplex::operator new(size_t bytes, const std::nothrow_t&) noexcept {
    // The class is final, so every request is for one complex.
    return bytes == sizeof(EcgComplex) ? Pool().Allocate() : nullptr;
}

void EcgComplex::operator delete(void* place) noexcept {
    Pool().Free(place);
}

void EcgComplex::Fill(const EcgComplexValues& v) {
    // Only the low byte is kept. For example, tqrs 500 (0x1F4) keeps 0xF4, which reads as -12.
    tqrs_ = static_cast<int8_t>(v.tqrs & 0xFF);
    bp_ = static_cast<int8_t>(v.bp & 0xFF);
    stOffset_ = static_cast<BYTE>(v.stOffset & 0xFF);
    stSlope_ = static_cast<BYTE>(v.stSlope & 0xFF);
    qrsAmplitude_ = v.qrsAmplitude;
    complex_ = v.complex;
    // Read from the copied samples, so complex_ must be assigned first.
    zeroLevel_ = complex_[kZeroLevelSample];
}

HRESULT EcgComplex::get_tqrs(int8_t* pVal) {
    return Give(tqrs_, pVal);
}
HRESULT EcgComplex::get_bp(int8_t* pVal) {
    return Give(bp_, pVal);
}
HRESULT EcgComplex::get_stOffset(BYTE* pVal) {
    return Give(stOffset_, pVal);
}
HRESULT EcgComplex::get_stSlope(BYTE* pVal) {
    return Give(stSlope_, pVal);
}
HRESULT EcgComplex::get_qrsAmplitude(SHORT* pVal) {
    return Give(qrsAmplitude_, pVal);
}
HRESULT EcgComplex::get_RAmplitude(SHORT* pVal) {
    return Give(rAmplitude_, pVal);
}
HRESULT EcgComplex::get_ZeroLevel(SHORT* pVal) {
    return Give(zeroLevel_, pVal);
}

HRESULT EcgComplex::get_complex(const SHORT** samples) {
    // The type is given explicitly because the value is a SHORT* and the out-parameter a const
    // SHORT**, which would deduce two different types.
    return Give<const SHORT*>(complex_.data(), samples);
}

HRESULT EcgComplex::Draw(vora::gdi::DeviceContext* hdc, RECT rcBounds, const Bstr& param) {
    if (!hdc)
        return E_POINTER;
    // Only the exact string "rotated" rotates; any other param draws upright with the label.
    DrawEcg(*hdc, rcBounds, param.Str() == "rotated", complex_, tqrs_, bp_);
    return S_OK;
}

HRESULT EcgComplex::Size(SIZE* size) {
    // The preferred size is a fixed 300 by 200, whatever the complex holds.
    return Give(SIZE{300, 200}, size);
}

}  // namespace vora::adapter
