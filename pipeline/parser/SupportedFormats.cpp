#include "pipeline/parser/SupportedFormats.h"

#include <string>

#include "platform/com/ComRegistration.h"

namespace vora::parser {

HRESULT RegisterSupportedFormats(bool doRegister) {
    for (const FormatEntry& f : kParserFormats) {
        const std::string key = std::string(kSupportedFormatsKey) + "\\" + f.mimeType;
        const HRESULT hr =
            doRegister ? com::RegisterSharedValue(HKEY_LOCAL_MACHINE, key, "Parser", f.parserProgId)
                       : com::UnregisterSharedValue(HKEY_LOCAL_MACHINE, key, "Parser");
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

}  // namespace vora::parser
