/*
 * Writes or removes, under HKEY_LOCAL_MACHINE, this module's parser value for each row of the
 * supported-format table, with one key per MIME type below the shared key.
 */
#include "pipeline/parser/SupportedFormats.h"

#include <string>

#include "interfaces/SupportedFormats.h"
#include "platform/com/ComRegistration.h"

namespace vora::parser {

HRESULT RegisterSupportedFormats(bool doRegister) {
    using namespace vora::formats;
    for (const FormatRow& f : kSupportedFormats) {
        const std::string key = std::string(kSupportedFormatsKey) + "\\" + f.mimeType;
        const HRESULT hr =
            doRegister
                ? com::RegisterSharedValue(HKEY_LOCAL_MACHINE, key, kParserValue, f.parserProgId)
                : com::UnregisterSharedValue(HKEY_LOCAL_MACHINE, key, kParserValue);
        // The first failure ends the walk, so the rows before it stay written or removed.
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

}  // namespace vora::parser
