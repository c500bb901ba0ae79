#pragma once
// An enumerator over a snapshot of values, for the _NewEnum of collections. Clones share the
// snapshot; values added to the collection later are not seen.
#include <memory>
#include <vector>

#include "platform/base/Export.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"

struct IEnumVARIANT : IUnknown {
    VORA_INTERFACE(IEnumVARIANT, IUnknown, "{00020404-0000-0000-C000-000000000046}")
    // Copies up to celt values from the position into rgVar (the caller owns them) and moves
    // on; *pCeltFetched gives how many. S_FALSE when fewer than celt were left; E_INVALIDARG
    // for celt 0; E_POINTER for a null rgVar, and for a null pCeltFetched when celt > 1.
    virtual HRESULT Next(ULONG celt, Variant* rgVar, ULONG* pCeltFetched) = 0;
    // Moves on by up to celt values: S_FALSE when fewer were left; E_INVALIDARG for celt 0.
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    // A second enumerator over the same snapshot at the same position.
    virtual HRESULT Clone(IEnumVARIANT** ppEnum) = 0;

  protected:
    ~IEnumVARIANT() = default;
};

class VORA_EXPORT EnumVariant : public ComObject<EnumVariant, IEnumVARIANT> {
  public:
    using Snapshot = std::shared_ptr<const std::vector<Variant>>;

    // Hands a new enumerator over items to *ppEnum as riid (IUnknown for _NewEnum).
    // E_POINTER for a null out-pointer, E_OUTOFMEMORY when it cannot be made.
    static HRESULT Create(std::vector<Variant> items, REFIID riid, void** ppEnum);

    HRESULT Next(ULONG celt, Variant* rgVar, ULONG* pCeltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumVARIANT** ppEnum) override;

  private:
    friend class ComObject<EnumVariant, IEnumVARIANT>;
    EnumVariant(Snapshot items, size_t position) : items_(std::move(items)), position_(position) {}

    Snapshot items_;
    size_t position_;
};
