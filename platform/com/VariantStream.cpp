/*
 * Writes a Variant to a stream as its 2-byte type followed by a payload that depends on that type:
 * a little-endian number of fixed width, an object saved with OleSaveToStream, or length-prefixed
 * UTF-16LE text. WriteVariantToStream writes the type first and then picks a case; WriteObject and
 * WriteText produce the object and text payloads. Any type without its own case is first converted
 * to a BSTR, so it also goes through WriteText. A failure after the type has been written leaves
 * the type on the stream with no value after it.
 */
#include "platform/com/VariantStream.h"

#include <limits>

#include "platform/com/ComPtr.h"
#include "platform/com/Persist.h"
#include "platform/com/StreamWrite.h"
#include "platform/text/Unicode.h"

namespace {

using vora::com::WriteAll;
using vora::com::WriteLittleEndian;

// A null string is written as a zero count with no bytes. Otherwise the count includes the 2-byte
// terminator: "ab" becomes 4 UTF-16LE bytes plus 2, so the count is 6, followed by those 6 bytes.
HRESULT WriteText(IStream* stream, const Bstr& text) {
    if (text.IsNull())
        return WriteLittleEndian<ULONG>(stream, 0);
    std::string bytes = vora::text::Utf8ToUtf16Le(text.View());
    bytes.append(2, '\0');
    // The count field is a ULONG, so text whose bytes exceed its range cannot be described and
    // nothing after the type is written.
    if (bytes.size() > std::numeric_limits<ULONG>::max())
        return STG_E_MEDIUMFULL;
    HRESULT hr = WriteLittleEndian<ULONG>(stream, static_cast<ULONG>(bytes.size()));
    return FAILED(hr) ? hr : WriteAll(stream, bytes.data(), bytes.size());
}

HRESULT WriteObject(IStream* stream, IUnknown* object) {
    // A null object still goes through OleSaveToStream, which gives the null-object record
    // described in the header.
    if (!object)
        return OleSaveToStream(nullptr, stream);
    ComPtr<IPersistStream> persist;
    // The object must support IPersistStream; if QueryInterface fails, its result is returned and
    // nothing after the type is written.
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
    // The cases are grouped by payload width: 1, 2, 4 or 8 bytes, each written through the
    // accessor of that width.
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
            // A type that ChangeType cannot turn into a BSTR fails here, with only the type
            // already written.
            hr = Variant::ChangeType(&text, v, VARIANT_NOVALUEPROP, VT_BSTR);
            if (FAILED(hr))
                return hr;
            return WriteText(stream, text.bstrVal());
        }
    }
}
