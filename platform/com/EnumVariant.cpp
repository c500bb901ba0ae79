/*
 * Enumerates a fixed list of VARIANTs. Create moves the items into a shared immutable vector, and
 * each enumerator keeps only its own position in it. Clone shares the vector with the clone at the
 * current position, so the two then advance independently.
 */
#include "platform/com/EnumVariant.h"

#include <algorithm>

HRESULT EnumVariant::Create(std::vector<Variant> items, REFIID riid, void** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    auto snapshot = std::make_shared<const std::vector<Variant>>(std::move(items));
    return ReturnInterface(CreateObject(std::move(snapshot), size_t{0}), riid, ppEnum);
}

HRESULT EnumVariant::Next(ULONG celt, Variant* rgVar, ULONG* pCeltFetched) {
    if (pCeltFetched)
        *pCeltFetched = 0;
    if (celt == 0)
        return E_INVALIDARG;
    if (!rgVar || (celt > 1 && !pCeltFetched))
        return E_POINTER;
    // Example: with 5 items at position 3 and celt 4, two are left, so two are copied, position
    // becomes 5 and S_FALSE returns with *pCeltFetched 2.
    const size_t left = items_->size() - position_;
    const ULONG count = static_cast<ULONG>(std::min<size_t>(celt, left));
    for (ULONG i = 0; i < count; ++i) {
        HRESULT hr = rgVar[i].Copy((*items_)[position_ + i]);
        if (FAILED(hr)) {
            // Nothing is handed out from a failed call.
            for (ULONG j = 0; j <= i; ++j)
                rgVar[j].Clear();
            return hr;
        }
    }
    position_ += count;
    if (pCeltFetched)
        *pCeltFetched = count;
    return count == celt ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Skip(ULONG celt) {
    if (celt == 0)
        return E_INVALIDARG;
    const size_t left = items_->size() - position_;
    // Skipping past the end stops at the end and returns S_FALSE, as Next does.
    const size_t skipped = std::min<size_t>(celt, left);
    position_ += skipped;
    return skipped == celt ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT EnumVariant::Clone(IEnumVARIANT** ppEnum) {
    if (!ppEnum)
        return E_POINTER;
    *ppEnum = nullptr;
    return ReturnInterface(CreateObject(items_, position_), IEnumVARIANT::iid,
                           reinterpret_cast<void**>(ppEnum));
}
