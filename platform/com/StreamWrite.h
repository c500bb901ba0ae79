#pragma once
// Writing whole values to a stream: a write that takes fewer bytes than it was given is a
// failure (STG_E_MEDIUMFULL), so callers never leave a silently truncated record behind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/com/Stream.h"

namespace vora::com {

inline HRESULT WriteAll(ISequentialStream* stream, const void* bytes, size_t count) {
    if (count > std::numeric_limits<ULONG>::max())
        return STG_E_MEDIUMFULL;
    ULONG written = 0;
    HRESULT hr = stream->Write(bytes, static_cast<ULONG>(count), &written);
    if (FAILED(hr))
        return hr;
    return written == count ? S_OK : STG_E_MEDIUMFULL;
}

// The value's bytes, least significant first, whatever the machine's order.
template <class T>
HRESULT WriteLittleEndian(ISequentialStream* stream, T value) {
    static_assert(sizeof(T) <= 8);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return WriteAll(stream, bytes, sizeof(T));
}

}  // namespace vora::com
