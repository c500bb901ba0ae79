#pragma once
// The integer types of the component interfaces, with the widths they have on the
// original platform. A Linux `long` never appears in an interface, a stream form or a
// file format: use these names there.
#include <cstdint>

using LONG = int32_t;
using BOOL = int32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using HRESULT = int32_t;
using SCODE = int32_t;
using VARIANT_BOOL = int16_t;
using DATE = double;  // OLE Automation date: days since 1899-12-30, fraction is time of day
using DISPID = int32_t;
using LCID = uint32_t;
using OLE_COLOR = uint32_t;

constexpr BOOL TRUE_ = 1;
constexpr BOOL FALSE_ = 0;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// FILETIME: 100-ns intervals since 1601-01-01.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};
