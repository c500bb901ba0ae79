#pragma once
// The keys and values of one hive in memory.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Export.h"
#include "platform/registry/RegValue.h"
#include "platform/text/AsciiCase.h"

namespace vora::registry {

// Registry names compare ignoring ASCII case.
inline bool NameEquals(std::string_view a, std::string_view b) {
    return vora::text::EqualsIgnoreCaseAscii(a, b);
}
using NameLess = vora::text::LessIgnoreCaseAscii;

constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;
constexpr size_t kMaxKeyDepth = 512;

bool IsValidKeyName(std::string_view name);
bool IsValidValueName(std::string_view name);
// Splits "A\B\C" into its names; nullopt when a name is empty or invalid. "" is the root.
std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path);

struct VORA_EXPORT RegNode {
    std::string name;                                      // as first created
    std::vector<std::pair<std::string, RegValue>> values;  // in the order first written
    std::map<std::string, std::unique_ptr<RegNode>, NameLess> subkeys;

    const RegValue* FindValue(std::string_view valueName) const;
    // Sets or replaces; a replaced value keeps its place and its name's case.
    void SetValue(std::string_view valueName, RegValue value);
    bool DeleteValue(std::string_view valueName);
    RegNode* FindSubKey(std::string_view keyName) const;
    RegNode& AddSubKey(std::string_view keyName, bool* created);
};

class VORA_EXPORT RegTree {
  public:
    RegNode& Root() { return root_; }
    const RegNode& Root() const { return root_; }
    // Null when some key on the path does not exist. The path must be valid.
    RegNode* Find(const std::vector<std::string_view>& names);
    const RegNode* Find(const std::vector<std::string_view>& names) const {
        return const_cast<RegTree*>(this)->Find(names);
    }
    RegNode& Create(const std::vector<std::string_view>& names, bool* created);
    // Removes the key at the path with everything below it; false when it does not exist.
    bool Remove(const std::vector<std::string_view>& names);

  private:
    RegNode root_;
};

}  // namespace vora::registry
