#pragma once
// IObjectWithSite: an object that keeps a pointer to the object that hosts it, and the
// implementation that simply holds it.
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

struct IObjectWithSite : IUnknown {
    VORA_INTERFACE(IObjectWithSite, IUnknown, "{FC4801A3-2BA9-11CF-A229-00AA003D7352}")
    // Holds a reference to the site (null releases it).
    virtual HRESULT SetSite(IUnknown* site) = 0;
    // The site asked for riid: E_FAIL when there is none, E_POINTER for a null out-pointer.
    virtual HRESULT GetSite(REFIID riid, void** ppv) = 0;

  protected:
    ~IObjectWithSite() = default;
};

// List it among the ComObject interfaces: `ComObject<X, IFoo, ObjectWithSite>`.
struct ObjectWithSite : IObjectWithSite {
    HRESULT SetSite(IUnknown* site) override {
        site_ = site;
        return S_OK;
    }
    HRESULT GetSite(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (!site_)
            return E_FAIL;
        return site_->QueryInterface(riid, ppv);
    }

  protected:
    ~ObjectWithSite() = default;

  private:
    ComPtr<IUnknown> site_;
};
