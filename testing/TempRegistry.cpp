#include "testing/TempRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace vora::testing {

TempRegistry::TempRegistry() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vora-registry-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary registry");
    dir_ = pattern;
    if (const char* old = std::getenv("VORA_REGISTRY_DIR"))
        previous_ = old;
    ::setenv("VORA_REGISTRY_DIR", dir_.c_str(), 1);
}

TempRegistry::~TempRegistry() {
    if (previous_)
        ::setenv("VORA_REGISTRY_DIR", previous_->c_str(), 1);
    else
        ::unsetenv("VORA_REGISTRY_DIR");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace vora::testing
