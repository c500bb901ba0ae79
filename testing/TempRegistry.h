#pragma once
// A private registry for a test: a fresh temporary directory that VORA_REGISTRY_DIR points
// at while the object lives; the variable's previous state is restored and the directory
// removed afterwards.
//
//     TEST(Loader, CreatesByProgId) {
//         vora::testing::TempRegistry registry;
//         ...
//     }
//
// or, for a whole suite, derive the fixture from TempRegistryTest.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/registry/RegHive.h"
#include "testing/TempDir.h"

namespace vora::testing {

class TempRegistry {
  public:
    TempRegistry();
    ~TempRegistry();
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& Dir() const { return dir_.Path().native(); }

  private:
    TempDir dir_{"vora-registry"};
    std::optional<std::string> previous_;
};

class TempRegistryTest : public ::testing::Test {
  protected:
    TempRegistry registry_;
};

// A string value of the registry for checks: its text, or "<no key>" / "<no value>" when
// the key or the value is missing ("" names the key's default value).
std::string RegistryText(RegHive hive, const std::string& path, const char* value = "");

}  // namespace vora::testing
