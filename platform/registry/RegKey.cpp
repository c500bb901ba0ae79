/*
 * Implements the RegKey operations on a key named by a hive and a backslash path. A key is used
 * here only through its hive, path and open flag. Every call splits the path again and runs
 * through ReadHive or WriteHive, so each call sees the hive as it is at that moment. A key removed
 * in the meantime reports ERROR_KEY_DELETED. The value and subkey methods look up the node inside
 * the hive callback and act on it there.
 */
#include "platform/registry/RegKey.h"

#include <algorithm>

#include "platform/registry/RegHiveAccess.h"

using vora::registry::IsValidValueName;
using vora::registry::ReadHive;
using vora::registry::RegNode;
using vora::registry::RegTree;
using vora::registry::SplitKeyPath;
using vora::registry::WriteHive;

namespace {

// Joins with a single backslash: ("A", "B\\C") gives "A\\B\\C". When either side is empty, the
// other is returned unchanged.
std::string JoinPath(const std::string& base, std::string_view sub) {
    if (base.empty())
        return std::string(sub);
    if (sub.empty())
        return base;
    return base + '\\' + std::string(sub);
}

}  // namespace

DWORD RegKey::Open(RegHive hive, std::string_view path, RegKey* out) {
    if (!out)
        return ERROR_INVALID_PARAMETER;
    *out = RegKey();
    auto names = SplitKeyPath(path);
    if (!names)
        return ERROR_INVALID_PARAMETER;
    DWORD rc = ReadHive(hive, [&](const RegTree& tree) {
        return tree.Find(*names) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
    if (rc == ERROR_SUCCESS)
        *out = RegKey(hive, std::string(path));
    return rc;
}

DWORD RegKey::Create(RegHive hive, std::string_view path, RegKey* out, bool* created) {
    return CreateBelow(hive, "", path, out, created);
}

DWORD RegKey::CreateBelow(RegHive hive, const std::string& base, std::string_view subPath,
                          RegKey* out, bool* created) {
    if (!out)
        return ERROR_INVALID_PARAMETER;
    *out = RegKey();
    if (created)
        *created = false;
    auto own = SplitKeyPath(base);
    auto sub = SplitKeyPath(subPath);
    if (!own || !sub)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string_view> names = *own;
    names.insert(names.end(), sub->begin(), sub->end());
    // The depth limit applies to the combined path, so a base near the limit leaves room for only
    // a few subkey levels.
    if (names.size() > vora::registry::kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;
    bool added = false;
    DWORD rc = WriteHive(hive, [&](RegTree& tree, bool* changed) {
        // A key deleted since it was opened gets no new children.
        if (!tree.Find(*own))
            return ERROR_KEY_DELETED;
        // added tells whether any node was made. When the key already exists, changed stays false
        // and the file is not rewritten.
        tree.Create(names, &added);
        *changed = added;
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS)
        return rc;
    // created is set only after the write has succeeded, so a failed save never reports true.
    if (created)
        *created = added;
    *out = RegKey(hive, JoinPath(base, subPath));
    return ERROR_SUCCESS;
}

DWORD RegKey::OpenSubKey(std::string_view subPath, RegKey* out) const {
    if (!out)
        return ERROR_INVALID_PARAMETER;
    if (!open_) {
        *out = RegKey();
        return ERROR_INVALID_HANDLE;
    }
    // An empty subPath joins back to this key's own path, so it reopens this key.
    return Open(hive_, JoinPath(path_, subPath), out);
}

DWORD RegKey::CreateSubKey(std::string_view subPath, RegKey* out, bool* created) const {
    if (!out)
        return ERROR_INVALID_PARAMETER;
    if (!open_) {
        *out = RegKey();
        return ERROR_INVALID_HANDLE;
    }
    return CreateBelow(hive_, path_, subPath, out, created);
}

namespace {

// Runs fn on the node of an open key; ERROR_KEY_DELETED when it no longer exists.
template <class Fn>
DWORD ReadNode(bool open, RegHive hive, const std::string& path, Fn fn) {
    if (!open)
        return ERROR_INVALID_HANDLE;
    auto names = SplitKeyPath(path);
    // The path stored in an open key is checked as a bad handle here, not as a bad argument.
    if (!names)
        return ERROR_INVALID_HANDLE;
    return ReadHive(hive, [&](const RegTree& tree) {
        const RegNode* node = tree.Find(*names);
        return node ? fn(*node) : ERROR_KEY_DELETED;
    });
}

template <class Fn>
DWORD WriteNode(bool open, RegHive hive, const std::string& path, Fn fn) {
    if (!open)
        return ERROR_INVALID_HANDLE;
    auto names = SplitKeyPath(path);
    if (!names)
        return ERROR_INVALID_HANDLE;
    return WriteHive(hive, [&](RegTree& tree, bool* changed) {
        RegNode* node = tree.Find(*names);
        // fn leaves *changed false when it finds nothing to do, and then no save happens.
        return node ? fn(*node, changed) : ERROR_KEY_DELETED;
    });
}

}  // namespace

DWORD RegKey::QueryValue(std::string_view name, RegValue* out) const {
    if (!out)
        return ERROR_INVALID_PARAMETER;
    return ReadNode(open_, hive_, path_, [&](const RegNode& node) {
        const RegValue* v = node.FindValue(name);
        // A missing value is ERROR_FILE_NOT_FOUND, which is distinct from ERROR_KEY_DELETED for a
        // missing key.
        if (!v)
            return ERROR_FILE_NOT_FOUND;
        *out = *v;
        return ERROR_SUCCESS;
    });
}

namespace {

// Reads a value of one of the given types and hands its payload to out.
template <class T, class Take>
DWORD QueryTyped(const RegKey& key, std::string_view name, T* out,
                 std::initializer_list<DWORD> types, Take take) {
    if (!out)
        return ERROR_INVALID_PARAMETER;
    RegValue v;
    DWORD rc = key.QueryValue(name, &v);
    if (rc != ERROR_SUCCESS)
        return rc;
    // A type mismatch returns without touching *out.
    if (std::find(types.begin(), types.end(), v.type) == types.end())
        return ERROR_UNSUPPORTED_TYPE;
    *out = take(v);
    return ERROR_SUCCESS;
}

}  // namespace

DWORD RegKey::QueryString(std::string_view name, std::string* out) const {
    return QueryTyped(*this, name, out, {REG_SZ, REG_EXPAND_SZ},
                      [](RegValue& v) { return std::move(v.text); });
}

DWORD RegKey::QueryDWord(std::string_view name, DWORD* out) const {
    // DWORDs are stored only when they fit in 32 bits, so this cast keeps the whole number.
    return QueryTyped(*this, name, out, {REG_DWORD},
                      [](RegValue& v) { return static_cast<DWORD>(v.number); });
}

DWORD RegKey::QueryQWord(std::string_view name, ULONGLONG* out) const {
    return QueryTyped(*this, name, out, {REG_QWORD}, [](RegValue& v) { return v.number; });
}

DWORD RegKey::QueryBinary(std::string_view name, std::vector<BYTE>* out) const {
    return QueryTyped(*this, name, out, {REG_BINARY},
                      [](RegValue& v) { return std::move(v.bytes); });
}

DWORD RegKey::SetValue(std::string_view name, const RegValue& value) const {
    if (!IsValidValueName(name))
        return ERROR_INVALID_PARAMETER;
    // Only the types the text form writes under their own name are accepted; any other type would
    // read back as REG_BINARY.
    switch (value.type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
        case REG_BINARY:
        case REG_QWORD:
            break;
        case REG_DWORD:
            // A DWORD must fit in 32 bits, so 0x100000000 is refused and the masked write loses
            // nothing.
            if (value.number > 0xFFFFFFFFu)
                return ERROR_INVALID_PARAMETER;
            break;
        default:
            return ERROR_INVALID_PARAMETER;
    }
    return WriteNode(open_, hive_, path_, [&](RegNode& node, bool* changed) {
        const RegValue* old = node.FindValue(name);
        // An equal value leaves changed false, so writing the same data again does not touch the
        // file.
        if (old && *old == value)
            return ERROR_SUCCESS;
        node.SetValue(name, value);
        *changed = true;
        return ERROR_SUCCESS;
    });
}

DWORD RegKey::SetString(std::string_view name, std::string_view text) const {
    return SetValue(name, RegValue::String(text));
}
DWORD RegKey::SetExpandString(std::string_view name, std::string_view text) const {
    return SetValue(name, RegValue::ExpandString(text));
}
DWORD RegKey::SetDWord(std::string_view name, DWORD v) const {
    return SetValue(name, RegValue::DWord(v));
}
DWORD RegKey::SetQWord(std::string_view name, ULONGLONG v) const {
    return SetValue(name, RegValue::QWord(v));
}
DWORD RegKey::SetBinary(std::string_view name, const std::vector<BYTE>& bytes) const {
    return SetValue(name, RegValue::Binary(bytes));
}

DWORD RegKey::DeleteValue(std::string_view name) const {
    return WriteNode(open_, hive_, path_, [&](RegNode& node, bool* changed) {
        *changed = node.DeleteValue(name);
        // Deleting a value that is absent reports not-found and saves nothing.
        return *changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

DWORD RegKey::DeleteSubKey(std::string_view subPath) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    auto sub = SplitKeyPath(subPath);
    // An empty subPath is refused, so this call cannot delete the key itself.
    if (!sub || sub->empty())
        return ERROR_INVALID_PARAMETER;
    auto names = SplitKeyPath(path_);
    if (!names)
        return ERROR_INVALID_HANDLE;
    names->insert(names->end(), sub->begin(), sub->end());
    // own is the number of names in this key's own path: for path "A\\B" and sub "C", names is
    // A,B,C and own is 2.
    auto own = names->size() - sub->size();
    return WriteHive(hive_, [&](RegTree& tree, bool* changed) {
        // This key must still exist; otherwise the result is ERROR_KEY_DELETED, even when the
        // subkey is gone as well.
        if (!tree.Find({names->begin(), names->begin() + static_cast<ptrdiff_t>(own)}))
            return ERROR_KEY_DELETED;
        *changed = tree.Remove(*names);
        return *changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

DWORD RegKey::EnumSubKeys(std::vector<std::string>* names) const {
    if (!names)
        return ERROR_INVALID_PARAMETER;
    return ReadNode(open_, hive_, path_, [&](const RegNode& node) {
        // The list is cleared only once the node has been found, so on failure *names keeps its
        // earlier contents.
        names->clear();
        for (const auto& [name, child] : node.subkeys)
            names->push_back(child->name);
        return ERROR_SUCCESS;
    });
}

DWORD RegKey::EnumValues(std::vector<std::string>* names) const {
    if (!names)
        return ERROR_INVALID_PARAMETER;
    return ReadNode(open_, hive_, path_, [&](const RegNode& node) {
        names->clear();
        for (const auto& [name, value] : node.values)
            names->push_back(name);
        return ERROR_SUCCESS;
    });
}

DWORD RegKey::IsEmpty(bool* empty) const {
    if (!empty)
        return ERROR_INVALID_PARAMETER;
    return ReadNode(open_, hive_, path_, [&](const RegNode& node) {
        *empty = node.values.empty() && node.subkeys.empty();
        return ERROR_SUCCESS;
    });
}
