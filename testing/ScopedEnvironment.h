#pragma once
// Environment variables a test changes, put back as they were (set to the same text, or
// unset) when the object goes, however the test ends: a later test in the same process
// must not find a folder, display or server of one that ran before it.
//
//     vora::testing::ScopedEnvironment env;
//     env.Set("TMPDIR", dir.c_str());
//     env.Unset("XDG_RUNTIME_DIR");
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vora::testing {

class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { Restore(); }

    // Puts every variable back now, in the reverse order of the changes, so that one changed
    // twice ends as it began.
    void Restore() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        saved_.clear();
    }

    void Set(const std::string& name, const std::string& value) {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Save(name);
        ::unsetenv(name.c_str());
    }

  private:
    void Save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vora::testing
