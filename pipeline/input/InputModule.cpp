// The input module VorInput: its classes, and the file-name extensions of the recording
// files, which the file input reads the MIME type from.
#include "interfaces/Input.h"
#include "interfaces/SupportedFormats.h"
#include "pipeline/input/FileInput.h"
#include "pipeline/input/InputManager.h"
#include "pipeline/input/InputStrings.h"
#include "pipeline/input/SupportedFormat.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/ModuleClassTable.h"

namespace {

using namespace vora::input;
using vora::com::CreatableClass;
using vora::com::InternalClass;

// On registration each extension gets the shared Content Type value, which MimeTypeFromFileName
// later reads back: a file named x.vof gives the extension vof, the key .vof is opened, and the
// module's MIME type comes back.
constexpr const char* kRecordingExtensions[] = {".vor", ".vof", ".vof2"};

// Registers or removes the value for each extension in turn and returns at the first failure, so
// the extensions after a failing one are left as they were.
HRESULT RegisterContentTypes(bool doRegister) {
    for (const char* ext : kRecordingExtensions) {
        HRESULT hr = doRegister
                         ? vora::com::RegisterSharedValue(HKEY_CLASSES_ROOT, ext, "Content Type",
                                                          vora::formats::kVoraMimeType)
                         : vora::com::UnregisterSharedValue(HKEY_CLASSES_ROOT, ext, "Content Type");
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// InputChain is listed as an internal class with no ProgId, while the manager and the file input
// are creatable, each with a ProgId and a description.
constexpr vora::com::ModuleClass kClasses[] = {
    CreatableClass<InputManager>(CLSID_InputManager, "Inmora.InputManager", "InputManager Object"),
    InternalClass(CLSID_InputChain),
    CreatableClass<FileInput>(CLSID_FileInput, "Inmora.FileInput", "FileInput Object"),
};

// The module info carries RegisterContentTypes, whose flag chooses between adding and removing the
// extension values.
constexpr vora::com::ModuleInfo kModule{strings::kModuleName, LIBID_Inmora, LIBID_Inmora, kClasses,
                                        &RegisterContentTypes};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
