#pragma once
// Little-endian writes to a stream; a short write is a failure.
#include <cstdint>
#include <cstring>

#include "platform/com/Stream.h"

namespace vora::store {

inline HRESULT WriteAll(IStream* stream, const void* bytes, ULONG count) {
    ULONG written = 0;
    HRESULT hr = stream->Write(bytes, count, &written);
    if (FAILED(hr))
        return hr;
    return written == count ? S_OK : STG_E_MEDIUMFULL;
}

// The value's bytes, least significant first, whatever the machine's order.
template <class T>
HRESULT WriteLittleEndian(IStream* stream, T value) {
    static_assert(sizeof(T) <= 8);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return WriteAll(stream, bytes, sizeof(T));
}

}  // namespace vora::store
