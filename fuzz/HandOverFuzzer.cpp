// The hand-over decoder, as the running viewer meets a client's bytes: the length first,
// then a payload of that length. Whatever the bytes, it answers with a request or with
// nothing; a request it answers with encodes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "viewer/instance/HandOverMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (bytes.size() < kHandOverLengthBytes) {
        return 0;
    }
    const std::optional<uint32_t> length =
        DecodeHandOverLength(bytes.first<kHandOverLengthBytes>());
    if (!length || *length > bytes.size() - kHandOverLengthBytes) {
        return 0;
    }
    const std::span<const uint8_t> payload = bytes.subspan(kHandOverLengthBytes, *length);
    const std::optional<HandOver> handOver = DecodeHandOverPayload(payload);
    if (!handOver) {
        return 0;
    }
    const std::optional<std::string> again = EncodeHandOver(*handOver);
    if (!again || again->size() != kHandOverLengthBytes + payload.size() ||
        again->compare(kHandOverLengthBytes, std::string::npos,
                       reinterpret_cast<const char*>(payload.data()), payload.size()) != 0) {
        std::abort();
    }
    return 0;
}
