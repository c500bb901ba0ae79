// The adapter module VorAdapter: its classes, and the "Adapter" value of each MIME type it
// claims under the supported formats, next to the parser module's "Parser" values.
#include "interfaces/Adapter.h"
#include "interfaces/SupportedFormats.h"
#include "pipeline/adapter/EcgComplex.h"
#include "pipeline/adapter/VoraAdapter.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/ModuleClassTable.h"

namespace {

using namespace vora::adapter;
using vora::com::CreatableClass;

HRESULT RegisterFormats(bool doRegister) {
    using namespace vora::formats;
    for (const FormatRow& f : kSupportedFormats) {
        std::string key = std::string(kSupportedFormatsKey) + "\\" + f.mimeType;
        HRESULT hr = doRegister
                         ? vora::com::RegisterSharedValue(HKEY_LOCAL_MACHINE, key, kAdapterValue,
                                                          f.adapterProgId)
                         : vora::com::UnregisterSharedValue(HKEY_LOCAL_MACHINE, key, kAdapterValue);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

constexpr vora::com::ModuleClass kClasses[] = {
    CreatableClass<VoraAdapter>(CLSID_VoraAdapter, "VORAAdapter.VorAdapter", "VoraAdapter Object"),
    CreatableClass<EcgComplex>(CLSID_EcgComplex, "VorAdapter.EcgComplex", "EcgComplex Object"),
};

constexpr vora::com::ModuleInfo kModule{"VorAdapter", LIBID_VorAdapter, LIBID_VorAdapter, kClasses,
                                        &RegisterFormats};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
