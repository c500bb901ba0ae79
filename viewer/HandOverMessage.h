#pragma once
// The message a second start sends to the running viewer: its working directory and its
// arguments, exactly as it received them.
//
// On the wire: a 32-bit little-endian payload length, then the payload: version (32-bit,
// 1), the number of texts (32-bit, at least 1), and each text as a 32-bit length and its
// bytes; the first text is the working directory. Nothing in it is trusted: the decoder
// refuses any message that is not exactly of this form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct HandOver {
    std::string workingDirectory;  // absolute
    std::vector<std::string> arguments;

    friend bool operator==(const HandOver&, const HandOver&) = default;
};

constexpr uint32_t kHandOverVersion = 1;
constexpr size_t kHandOverLengthBytes = 4;
// Far beyond any command line (the system's own limit on arguments is 2 MiB shared with
// the environment), so a peer cannot make the viewer hold more.
constexpr uint32_t kMaxHandOverPayload = 1024 * 1024;
// The running viewer's answer once the request is queued.
constexpr char kHandOverAcknowledgement = 'Q';

// The whole message with its length; nothing when it would exceed the cap.
std::optional<std::string> EncodeHandOver(const HandOver& handOver);
// The payload length of a message from its first four bytes; nothing when above the cap.
std::optional<uint32_t> DecodeHandOverLength(std::span<const uint8_t, kHandOverLengthBytes> bytes);
// The request in a payload; nothing for a wrong version, a count or length that does not
// fit, trailing bytes, a text holding a zero byte, or a working directory that is not
// absolute.
std::optional<HandOver> DecodeHandOverPayload(std::span<const uint8_t> payload);
