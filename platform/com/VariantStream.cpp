#include "platform/com/VariantStream.h"

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/com/ComPtr.h"
#include "platform/com/Persist.h"

namespace {

HRESULT WriteAll(IStream* stream, const void* data, size_t size) {
    if (size > std::numeric_limits<ULONG>::max())
        return STG_E_MEDIUMFULL;
    ULONG written = 0;
    HRESULT hr = stream->Write(data, static_cast<ULONG>(size), &written);
    if (FAILED(hr))
        return hr;
    return written == size ? S_OK : STG_E_MEDIUMFULL;
}

template <class T>
HRESULT WriteLittleEndian(IStream* stream, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the host is little-endian, as the form is
    static_assert(std::endian::native == std::endian::little);
    return WriteAll(stream, bytes, sizeof(T));
}

void AppendUnit(std::vector<uint8_t>& out, uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

// UTF-8 to UTF-16LE code units; a malformed sequence becomes U+FFFD.
std::vector<uint8_t> Utf16Le(std::string_view s) {
    std::vector<uint8_t> out;
    out.reserve(s.size() * 2 + 2);
    for (size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<uint8_t>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (b0 < 0x80) {
            cp = b0;
        } else {
            const size_t need = b0 >= 0xF0 && b0 <= 0xF4  ? 4
                                : b0 >= 0xE0              ? 3
                                : b0 >= 0xC2 && b0 < 0xE0 ? 2
                                                          : 0;
            if (need && i + need <= s.size()) {
                uint32_t v = b0 & (0x7F >> need);
                bool ok = true;
                for (size_t k = 1; k < need; ++k) {
                    const auto b = static_cast<uint8_t>(s[i + k]);
                    if ((b & 0xC0) != 0x80)
                        ok = false;
                    v = (v << 6) | (b & 0x3F);
                }
                static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
                if (ok && v >= kMin[need] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
                    cp = v;
                    len = need;
                }
            }
        }
        if (cp >= 0x10000) {
            AppendUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
        i += len;
    }
    return out;
}

HRESULT WriteText(IStream* stream, const Bstr& text) {
    if (text.IsNull())
        return WriteLittleEndian<ULONG>(stream, 0);
    std::vector<uint8_t> bytes = Utf16Le(text.View());
    AppendUnit(bytes, 0);
    if (bytes.size() > std::numeric_limits<ULONG>::max())
        return STG_E_MEDIUMFULL;
    HRESULT hr = WriteLittleEndian<ULONG>(stream, static_cast<ULONG>(bytes.size()));
    return FAILED(hr) ? hr : WriteAll(stream, bytes.data(), bytes.size());
}

HRESULT WriteObject(IStream* stream, IUnknown* object) {
    if (!object)
        return OleSaveToStream(nullptr, stream);
    ComPtr<IPersistStream> persist;
    HRESULT hr = object->QueryInterface(&persist);
    if (FAILED(hr))
        return hr;
    return OleSaveToStream(persist.Get(), stream);
}

}  // namespace

HRESULT WriteVariantToStream(IStream* stream, const Variant& v) {
    if (!stream)
        return E_POINTER;
    HRESULT hr = WriteLittleEndian<VARTYPE>(stream, v.vt());
    if (FAILED(hr))
        return hr;
    switch (v.vt()) {
        case VT_I1:
        case VT_UI1:
            return WriteLittleEndian(stream, v.bVal());
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return WriteLittleEndian(stream, v.uiVal());
        case VT_I4:
        case VT_UI4:
        case VT_R4:
        case VT_INT:
        case VT_UINT:
        case VT_ERROR:
            return WriteLittleEndian(stream, v.ulVal());
        case VT_I8:
        case VT_UI8:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
            return WriteLittleEndian(stream, v.ullVal());
        case VT_UNKNOWN:
            return WriteObject(stream, v.punkVal());
        case VT_DISPATCH:
            return WriteObject(stream, v.pdispVal());
        case VT_BSTR:
            return WriteText(stream, v.bstrVal());
        default: {
            Variant text;
            hr = Variant::ChangeType(&text, v, VARIANT_NOVALUEPROP, VT_BSTR);
            if (FAILED(hr))
                return hr;
            return WriteText(stream, text.bstrVal());
        }
    }
}
