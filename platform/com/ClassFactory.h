#pragma once
// IClassFactory and the class object of a ComObject class.
//
// A module's class objects live as long as the module (they are never deleted and do not
// hold the module's lock count, so DllCanUnloadNow sees only live objects and LockServer).
// Aggregation is declined: CreateInstance with an outer object gives CLASS_E_NOAGGREGATION.
// A class that needs a second construction step may define `HRESULT FinalConstruct()`
// (ComObject::TryCreateObject runs it); a failure there releases the object and is returned.
#include <new>

#include "platform/com/ComObject.h"

struct IClassFactory : IUnknown {
    VORA_INTERFACE(IClassFactory, IUnknown, "{00000001-0000-0000-C000-000000000046}")
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

  protected:
    ~IClassFactory() = default;
};

inline constexpr GUID IID_IClassFactory = IClassFactory::iid;

namespace vora::com {

// Creates a T (a ComObject class) and asks it for riid.
template <class T>
HRESULT CreateComInstance(IUnknown* outer, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    try {
        ComPtr<T> obj;
        const HRESULT hr = T::TryCreateObject(&obj);
        if (FAILED(hr))
            return hr;
        return obj->QueryInterface(riid, ppv);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

using CreateInstanceFn = HRESULT (*)(IUnknown* outer, REFIID riid, void** ppv);

// A class object with the lifetime of its module.
class ClassFactory final : public IClassFactory {
  public:
    explicit constexpr ClassFactory(CreateInstanceFn create) : create_(create) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory)
            return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        return create_(outer, riid, ppv);
    }
    HRESULT LockServer(BOOL lock) override {
        if (lock)
            ModuleLock();
        else
            ModuleUnlock();
        return S_OK;
    }

  private:
    CreateInstanceFn create_;
};

// The class object of T, made on first use and kept until the module goes away.
template <class T>
IClassFactory* ClassObjectOf() {
    static ClassFactory factory(&CreateComInstance<T>);
    return &factory;
}

}  // namespace vora::com
