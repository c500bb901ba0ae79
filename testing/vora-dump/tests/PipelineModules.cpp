/*
 * Registers the four modules a load goes through into the test's private registry by calling each
 * module file's own register export, and gives each test a directory for recording files.
 * PipelineTest::SetUp registers them before every test body runs, so tests can create objects by
 * ProgID or CLSID.
 */
#include "testing/vora-dump/tests/PipelineModules.h"

#include <dlfcn.h>

#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"

namespace vora::testing {

const char* const kStorageModule = VORA_STORAGE_MODULE;
const char* const kInputModule = VORA_INPUT_MODULE;
const char* const kParserModule = VORA_PARSER_MODULE;
const char* const kAdapterModule = VORA_ADAPTER_MODULE;

// Returns CO_E_DLLNOTFOUND if the file cannot be loaded, CO_E_ERRORINDLL if the export is missing,
// and otherwise the export's own result.
HRESULT RegisterModule(const char* path, bool unregister) {
    // Kept loaded, as the component layer keeps every module it loads.
    void* module = ::dlopen(path, RTLD_NOW);
    if (!module)
        return CO_E_DLLNOTFOUND;
    auto entry = reinterpret_cast<DllRegisterServerFn>(
        ::dlsym(module, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    return entry ? entry() : CO_E_ERRORINDLL;
}

// Registers storage, input, parser and adapter in that order. The ASSERT ends SetUp at the first
// module that fails, naming it.
void PipelineTest::SetUp() {
    for (const char* module : {kStorageModule, kInputModule, kParserModule, kAdapterModule})
        ASSERT_EQ(RegisterModule(module), S_OK) << module;
}

std::string PipelineTest::Write(const RecordingFileBuilder& b, const std::string& name) const {
    std::string path = Dir() + "/" + name;
    b.WriteFile(path);
    return path;
}

}  // namespace vora::testing
