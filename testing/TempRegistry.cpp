#include "testing/TempRegistry.h"

#include <cstdlib>

#include "platform/registry/RegKey.h"

namespace vora::testing {

TempRegistry::TempRegistry() {
    if (const char* old = std::getenv("VORA_REGISTRY_DIR"))
        previous_ = old;
    ::setenv("VORA_REGISTRY_DIR", Dir().c_str(), 1);
}

// The folder goes after the variable is restored (members are destroyed after the body).
TempRegistry::~TempRegistry() {
    if (previous_)
        ::setenv("VORA_REGISTRY_DIR", previous_->c_str(), 1);
    else
        ::unsetenv("VORA_REGISTRY_DIR");
}

std::string RegistryText(RegHive hive, const std::string& path, const char* value) {
    RegKey key;
    std::string text;
    if (RegKey::Open(hive, path, &key) != ERROR_SUCCESS)
        return "<no key>";
    if (key.QueryString(value, &text) != ERROR_SUCCESS)
        return "<no value>";
    return text;
}

}  // namespace vora::testing
