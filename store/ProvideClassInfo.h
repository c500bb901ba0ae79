#pragma once
// IProvideClassInfo for the store's classes that offer class information without a default
// source. There are no type libraries on this platform, so no type information is given.
#include "platform/com/ClassInfo.h"

namespace vora::store {

struct ProvideClassInfo : IProvideClassInfo {
    HRESULT GetClassInfo(ITypeInfo** ppTI) override {
        if (!ppTI)
            return E_POINTER;
        *ppTI = nullptr;
        return E_NOTIMPL;
    }

  protected:
    ~ProvideClassInfo() = default;
};

}  // namespace vora::store
