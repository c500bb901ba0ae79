#include "platform/com/Persist.h"

#include "platform/com/ComPtr.h"

HRESULT OleSaveToStream(IPersistStream* pPStm, IStream* pStm) {
    if (!pStm)
        return E_INVALIDARG;
    if (!pPStm) {
        // A missing object is written as the null class id, so a reader can skip it.
        const uint8_t zeros[16] = {};
        ULONG written = 0;
        HRESULT hr = pStm->Write(zeros, sizeof zeros, &written);
        return FAILED(hr) ? hr : (written == sizeof zeros ? S_OK : STG_E_MEDIUMFULL);
    }
    CLSID clsid;
    HRESULT hr = pPStm->GetClassID(&clsid);
    if (FAILED(hr))
        return hr;
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(clsid.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i)
        bytes[4 + i] = static_cast<uint8_t>(clsid.Data2 >> (8 * i));
    for (int i = 0; i < 2; ++i)
        bytes[6 + i] = static_cast<uint8_t>(clsid.Data3 >> (8 * i));
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = clsid.Data4[i];
    ULONG written = 0;
    hr = pStm->Write(bytes, sizeof bytes, &written);
    if (FAILED(hr))
        return hr;
    if (written != sizeof bytes)
        return STG_E_MEDIUMFULL;
    return pPStm->Save(pStm, TRUE_);
}
