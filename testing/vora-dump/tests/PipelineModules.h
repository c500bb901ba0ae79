#pragma once
// A private registry holding the four modules a load goes through, registered by their own
// DllRegisterServer, and a temporary directory for recording files.
#include <string>
#include <vector>

#include "platform/base/HResult.h"
#include "testing/ErrorText.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/TempRegistry.h"

namespace vora::testing {

// The module files of this build.
extern const char* const kStorageModule;
extern const char* const kInputModule;
extern const char* const kParserModule;
extern const char* const kAdapterModule;

// Registers (or unregisters) one module file; its own result.
HRESULT RegisterModule(const char* path, bool unregister = false);

class PipelineTest : public TempRegistryTest {
  protected:
    void SetUp() override;

    // Writes the file into the test's directory and gives its path.
    std::string Write(const RecordingFileBuilder& b, const std::string& name) const;
    const std::string& Dir() const { return registry_.Dir(); }
};

}  // namespace vora::testing
