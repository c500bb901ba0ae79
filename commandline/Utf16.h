#pragma once
#include <string>
#include <string_view>

// Little-endian UTF-16 bytes to UTF-8; false on an unpaired surrogate.
bool Utf16LeToUtf8(std::string_view bytes, std::string& out);
