#pragma once
// The file-backed registry: three hives (HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE,
// HKEY_CURRENT_USER), each one text file of keys with typed values.
//
//     RegKey key;
//     DWORD rc = RegKey::Open(HKEY_LOCAL_MACHINE, "Software\\Tavrolin Vidavov", &key);
//     if (rc == ERROR_FILE_NOT_FOUND) ...            // the key does not exist
//     std::string path;
//     rc = key.QueryString("UNICOWS.1 Path", &path);  // REG_SZ or REG_EXPAND_SZ, unexpanded
//
// Every call returns a Windows error code (DWORD): ERROR_SUCCESS, or one of the codes in
// RegError.h. A missing key or value is always ERROR_FILE_NOT_FOUND, which no other failure
// uses. Key and value names ignore ASCII case and keep the case they were created with; the
// empty value name is the key's default value. A key path is a sequence of names joined by
// backslashes; names are 1..255 bytes, never contain a backslash or a control character.
//
// A RegKey is a named place in a hive, not a snapshot: every call reads the hive as it is on
// disk now (or as the current thread's RegTransaction holds it). Writes are atomic: each write
// outside a transaction locks the hive, reads it, changes it and renames a complete new file
// into place, so concurrent writers never lose each other's changes and readers never see a
// half-written hive.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/registry/RegError.h"
#include "platform/registry/RegHive.h"
#include "platform/registry/RegValue.h"

class VORA_EXPORT RegKey {
  public:
    RegKey() = default;  // not open: every call gives ERROR_INVALID_HANDLE

    // Opens an existing key; path "" is the hive's root. ERROR_FILE_NOT_FOUND when missing.
    static DWORD Open(RegHive hive, std::string_view path, RegKey* out);
    // Opens a key, creating it and every missing parent. *created (optional) tells which.
    static DWORD Create(RegHive hive, std::string_view path, RegKey* out, bool* created = nullptr);

    DWORD OpenSubKey(std::string_view subPath, RegKey* out) const;
    DWORD CreateSubKey(std::string_view subPath, RegKey* out, bool* created = nullptr) const;

    bool IsOpen() const { return open_; }
    RegHive Hive() const { return hive_; }
    // The key's path as given when it was opened ("" for the root).
    const std::string& Path() const { return path_; }

    // Reading. ERROR_FILE_NOT_FOUND when the value does not exist, ERROR_KEY_DELETED when the
    // key itself was deleted since it was opened, ERROR_UNSUPPORTED_TYPE when the value has
    // another type than the call reads.
    DWORD QueryValue(std::string_view name, RegValue* out) const;
    // REG_SZ or REG_EXPAND_SZ, returned as stored (never expanded).
    DWORD QueryString(std::string_view name, std::string* out) const;
    DWORD QueryDWord(std::string_view name, DWORD* out) const;
    DWORD QueryQWord(std::string_view name, ULONGLONG* out) const;
    DWORD QueryBinary(std::string_view name, std::vector<BYTE>* out) const;

    // Writing; the key must exist (ERROR_KEY_DELETED otherwise).
    DWORD SetValue(std::string_view name, const RegValue& value) const;
    DWORD SetString(std::string_view name, std::string_view text) const;
    DWORD SetExpandString(std::string_view name, std::string_view text) const;
    DWORD SetDWord(std::string_view name, DWORD v) const;
    DWORD SetQWord(std::string_view name, ULONGLONG v) const;
    DWORD SetBinary(std::string_view name, const std::vector<BYTE>& bytes) const;

    // ERROR_FILE_NOT_FOUND when there is no such value.
    DWORD DeleteValue(std::string_view name) const;
    // Deletes a subkey and everything below it. ERROR_FILE_NOT_FOUND when there is none.
    DWORD DeleteSubKey(std::string_view subPath) const;

    // Names of the direct subkeys, in ASCII-case-insensitive order (stable across writes).
    DWORD EnumSubKeys(std::vector<std::string>* names) const;
    // Names of the values (the default value as ""), in the order they were first written.
    DWORD EnumValues(std::vector<std::string>* names) const;
    // True when the key has neither values nor subkeys.
    DWORD IsEmpty(bool* empty) const;

  private:
    RegKey(RegHive hive, std::string path) : open_(true), hive_(hive), path_(std::move(path)) {}
    static DWORD CreateBelow(RegHive hive, const std::string& base, std::string_view subPath,
                             RegKey* out, bool* created);

    bool open_ = false;
    RegHive hive_ = RegHive::ClassesRoot;
    std::string path_;
};
