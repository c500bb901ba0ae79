/*
 * Each RegValue uses only the field its type selects; the factories leave the others empty or
 * zero, so two values from the same factory with the same data compare equal under the defaulted
 * operator==, which compares all four fields.
 */
#pragma once
// A typed registry value.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;  // stored and returned as written; never expanded here
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_QWORD = 11;

struct RegValue {
    DWORD type = REG_NONE;
    std::string text;         // REG_SZ, REG_EXPAND_SZ
    ULONGLONG number = 0;     // REG_DWORD (low 32 bits), REG_QWORD
    std::vector<BYTE> bytes;  // REG_BINARY

    static RegValue String(std::string_view s) { return {REG_SZ, std::string(s), 0, {}}; }
    static RegValue ExpandString(std::string_view s) {
        return {REG_EXPAND_SZ, std::string(s), 0, {}};
    }
    // The DWORD widens into number, so the high 32 bits start at zero.
    static RegValue DWord(DWORD v) { return {REG_DWORD, {}, v, {}}; }
    static RegValue QWord(ULONGLONG v) { return {REG_QWORD, {}, v, {}}; }
    static RegValue Binary(std::vector<BYTE> b) { return {REG_BINARY, {}, 0, std::move(b)}; }

    friend bool operator==(const RegValue&, const RegValue&) = default;
};
