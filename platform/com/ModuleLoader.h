#pragma once
// The process's table of loaded modules: each module file is loaded once and never unloaded
// (objects and class objects handed out keep pointing into it).
#include <map>
#include <mutex>
#include <string>

#include "platform/base/Export.h"
#include "platform/base/HResult.h"

namespace vora::com {

class VORA_EXPORT ModuleLoader {
  public:
    static ModuleLoader& Instance();

    // Loads the module (once) and finds an exported entry point.
    // CO_E_DLLNOTFOUND when the file cannot be loaded (message: the loader's reason),
    // CO_E_ERRORINDLL when it lacks the entry point.
    HRESULT FindEntry(const std::string& modulePath, const char* entryName, void** entry,
                      std::string* message);

    // The same for a module a program loads only when one of its modes needs it: the file
    // `moduleFileName` in the program's lib folder (<program dir>/../lib, the same layout in
    // the build tree and an install), never found through the library search path.
    HRESULT FindProgramModuleEntry(const std::string& moduleFileName, const char* entryName,
                                   void** entry, std::string* message);

  private:
    ModuleLoader() = default;
    std::mutex mutex_;
    std::map<std::string, void*> handles_;
};

}  // namespace vora::com
