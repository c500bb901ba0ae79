#pragma once
// The one object base: reference counting and QueryInterface over a table of interfaces.
//
//     class Recording : public ComObject<Recording, IRecording, IConnectionPointContainer> {
//     public:
//         HRESULT FinalConstruct();   // optional second step, run by CreateObject
//         ...
//     };
//
// QueryInterface answers, in the order listed, each interface and every base interface on
// its VORA_INTERFACE chain; IUnknown is the first listed interface's. A class with further
// interfaces (tear-offs, contained objects) overrides QueryInterfaceExtra. Every live object
// holds a lock on its module.
#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/ComPtr.h"
#include "platform/com/ModuleLock.h"

namespace vora::com::detail {

// Finds riid on the base chain of I; returns the matching pointer or null.
template <class I, class Cur = I>
void* FindOnChain(I* self, REFIID riid) {
    if (riid == Cur::iid) return static_cast<Cur*>(self);
    if constexpr (!std::is_same_v<typename Cur::InterfaceBase, void>) {
        return FindOnChain<I, typename Cur::InterfaceBase>(self, riid);
    } else {
        return nullptr;
    }
}

}  // namespace vora::com::detail

template <class Derived, class... Interfaces>
class ComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "a component object implements an interface");
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        void* found = nullptr;
        if (riid == IID_IUnknown) {
            found = Identity();
        } else {
            ((found = found ? found
                            : vora::com::detail::FindOnChain<Interfaces>(
                                  static_cast<Interfaces*>(this), riid)),
             ...);
        }
        if (!found) found = QueryInterfaceExtra(riid);
        if (!found) return E_NOINTERFACE;
        AddRef();
        *ppv = found;
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG Release() override {
        LONG n = --refs_;
        if (n == 0) {
            delete this;
        }
        return static_cast<ULONG>(n);
    }

    // The object's identity (its IUnknown).
    IUnknown* Identity() { return static_cast<IUnknown*>(static_cast<First*>(this)); }

    // Creates an object with one reference owned by *out and runs its second construction
    // step, a public `HRESULT FinalConstruct()` when the class has one, as the class factory
    // does. E_OUTOFMEMORY, or FinalConstruct's failure, leaves *out null.
    template <class... Args>
    static HRESULT TryCreateObject(Derived** out, Args&&... args) {
        *out = nullptr;
        auto* p = new (std::nothrow) Derived(std::forward<Args>(args)...);
        if (!p)
            return E_OUTOFMEMORY;
        ComPtr<Derived> obj = ComPtr<Derived>::Attach((p->AddRef(), p));
        if constexpr (requires(Derived & d) { d.FinalConstruct(); }) {
            const HRESULT hr = obj->FinalConstruct();
            if (FAILED(hr))
                return hr;
        }
        *out = obj.Detach();
        return S_OK;
    }

    // The same, for callers that need no reason: null on any failure.
    template <class... Args>
    static ComPtr<Derived> CreateObject(Args&&... args) {
        ComPtr<Derived> obj;
        TryCreateObject(&obj, std::forward<Args>(args)...);
        return obj;
    }

protected:
    ComObject() { vora::com::ModuleLock(); }
    virtual ~ComObject() { vora::com::ModuleUnlock(); }

    // Interfaces not in the table; return an interface pointer without adding a reference.
    virtual void* QueryInterfaceExtra(REFIID) { return nullptr; }

    LONG RefCount() const { return refs_; }

private:
    std::atomic<LONG> refs_{0};
};

// Hands an object's interface to an out-parameter the way the platform does.
template <class Obj>
HRESULT ReturnInterface(const ComPtr<Obj>& obj, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!obj) return E_OUTOFMEMORY;
    return obj->QueryInterface(riid, ppv);
}
