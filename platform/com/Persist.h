#pragma once
// Persistence of an object to a stream.
#include "platform/base/Export.h"
#include "platform/com/Stream.h"

struct IPersist : IUnknown {
    VORA_INTERFACE(IPersist, IUnknown, "{0000010C-0000-0000-C000-000000000046}")
    virtual HRESULT GetClassID(CLSID* pClassID) = 0;

  protected:
    ~IPersist() = default;
};

struct IPersistStream : IPersist {
    VORA_INTERFACE(IPersistStream, IPersist, "{00000109-0000-0000-C000-000000000046}")
    // S_OK when the object changed since it was last saved, S_FALSE otherwise.
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* pStm) = 0;
    virtual HRESULT Save(IStream* pStm, BOOL fClearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* pcbSize) = 0;

  protected:
    ~IPersistStream() = default;
};

// Saves an object the standard way: its class id (16 bytes, the GUID's in-memory layout
// little-endian), then its own data through IPersistStream::Save(stream, TRUE).
VORA_EXPORT HRESULT OleSaveToStream(IPersistStream* pPStm, IStream* pStm);
