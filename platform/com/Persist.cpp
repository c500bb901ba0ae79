/*
 * Writes an object to a stream as its 16-byte class id followed by the object's own Save data, or
 * as just 16 zero bytes when no object is given.
 */
#include "platform/com/Persist.h"

#include "platform/com/StreamWrite.h"

HRESULT OleSaveToStream(IPersistStream* pPStm, IStream* pStm) {
    if (!pStm)
        return E_INVALIDARG;
    if (!pPStm) {
        // A missing object is written as the null class id, so a reader can skip it.
        const uint8_t zeros[16] = {};
        return vora::com::WriteAll(pStm, zeros, sizeof zeros);
    }
    CLSID clsid;
    HRESULT hr = pPStm->GetClassID(&clsid);
    if (FAILED(hr))
        return hr;
    uint8_t bytes[16];
    // Data1, Data2 and Data3 go out low byte first whatever the host byte order, then the 8 bytes
    // of Data4 as stored.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(clsid.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i)
        bytes[4 + i] = static_cast<uint8_t>(clsid.Data2 >> (8 * i));
    for (int i = 0; i < 2; ++i)
        bytes[6 + i] = static_cast<uint8_t>(clsid.Data3 >> (8 * i));
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = clsid.Data4[i];
    hr = vora::com::WriteAll(pStm, bytes, sizeof bytes);
    if (FAILED(hr))
        return hr;
    return pPStm->Save(pStm, TRUE_);
}
