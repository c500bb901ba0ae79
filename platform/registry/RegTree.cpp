/*
 * Validates registry names and paths and holds one hive as a tree of RegNode: values sit in a
 * vector searched linearly in the order first written, subkeys in a map ordered by NameLess so
 * lookups ignore ASCII case. RegTree walks a path already split by SplitKeyPath from its root,
 * finding, creating or removing the node at its end.
 */
#include "platform/registry/RegTree.h"

#include <algorithm>

namespace vora::registry {
namespace {

bool HasControlChar(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Casting to unsigned char keeps bytes 0x80 and above, as in UTF-8 names, out of the
        // control range instead of reading them as negative.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

}  // namespace

bool IsValidKeyName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxKeyNameLength &&
           name.find('\\') == std::string_view::npos && !HasControlChar(name);
}

bool IsValidValueName(std::string_view name) {
    // Unlike a key name, the empty name is valid here: it names the default value.
    return name.size() <= kMaxValueNameLength && !HasControlChar(name);
}

std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path) {
    std::vector<std::string_view> names;
    if (path.empty())
        return names;
    size_t start = 0;
    while (true) {
        size_t end = path.find('\\', start);
        std::string_view name =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!IsValidKeyName(name))
            return std::nullopt;
        names.push_back(name);
        // Checked after each push, so a path of 513 names is refused as soon as its 513th name is
        // read.
        if (names.size() > kMaxKeyDepth)
            return std::nullopt;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return names;
}

const RegValue* RegNode::FindValue(std::string_view valueName) const {
    for (const auto& [name, value] : values)
        if (NameEquals(name, valueName))
            return &value;
    return nullptr;
}

void RegNode::SetValue(std::string_view valueName, RegValue value) {
    for (auto& [name, existing] : values) {
        // Matching ignores case, so setting "ZED" over "Zed" replaces the data but keeps the
        // stored name and its place in the vector.
        if (NameEquals(name, valueName)) {
            existing = std::move(value);
            return;
        }
    }
    values.emplace_back(std::string(valueName), std::move(value));
}

bool RegNode::DeleteValue(std::string_view valueName) {
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const auto& v) { return NameEquals(v.first, valueName); });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

RegNode* RegNode::FindSubKey(std::string_view keyName) const {
    auto it = subkeys.find(keyName);
    return it == subkeys.end() ? nullptr : it->second.get();
}

RegNode& RegNode::AddSubKey(std::string_view keyName, bool* created) {
    if (RegNode* existing = FindSubKey(keyName)) {
        if (created)
            *created = false;
        return *existing;
    }
    auto node = std::make_unique<RegNode>();
    node->name = std::string(keyName);
    RegNode& ref = *node;
    // The map key is a copy of the name as first given, so later lookups in another case find the
    // node without changing its case.
    subkeys.emplace(ref.name, std::move(node));
    if (created)
        *created = true;
    return ref;
}

RegNode* RegTree::Find(const std::vector<std::string_view>& names) {
    RegNode* node = &root_;
    for (auto name : names) {
        node = node->FindSubKey(name);
        if (!node)
            return nullptr;
    }
    return node;
}

RegNode& RegTree::Create(const std::vector<std::string_view>& names, bool* created) {
    RegNode* node = &root_;
    bool added = false;
    // AddSubKey overwrites added at each step, so *created tells only whether the last key on the
    // path was new; for the root path it stays false.
    for (auto name : names)
        node = &node->AddSubKey(name, &added);
    if (created)
        *created = added;
    return *node;
}

bool RegTree::Remove(const std::vector<std::string_view>& names) {
    // The root has no parent and cannot be removed.
    if (names.empty())
        return false;
    RegNode* parent = Find({names.begin(), names.end() - 1});
    if (!parent)
        return false;
    auto it = parent->subkeys.find(names.back());
    if (it == parent->subkeys.end())
        return false;
    // Erasing the owning pointer destroys the whole subtree below the key.
    parent->subkeys.erase(it);
    return true;
}

}  // namespace vora::registry
