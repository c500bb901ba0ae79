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
// A second start names at most this many arguments and bytes; the running viewer refuses a
// larger message (it would hold it in memory until a dialog there closes) and answers so.
// A file manager's selection of a whole archive folder fits many times over.
constexpr uint32_t kMaxHandOverPayload = 256 * 1024;
constexpr size_t kMaxHandOverArguments = 1000;

// The exchange on one connection: the second start sends its message; the running viewer
// answers one byte; only after kHandOverAccepted does the second start send
// kHandOverConfirmation, and only that confirmation makes the viewer take the message. A
// start that gave up waiting never confirms, so what it reported as failed is never done.
constexpr char kHandOverAccepted = 'Q';
constexpr char kHandOverConfirmation = 'C';
constexpr char kHandOverTooLarge = 'L';  // beyond the caps above
constexpr char kHandOverBusy = 'B';      // the viewer holds as many waiting starts as it may

// The payload bytes of a message: what it costs the running viewer to hold it.
size_t HandOverPayloadSize(const HandOver& handOver);
// Whether the running viewer takes a message of this many arguments.
inline bool HandOverWithinLimits(const HandOver& handOver) {
    return handOver.arguments.size() <= kMaxHandOverArguments;
}

// The whole message with its length; nothing when it would exceed the cap.
std::optional<std::string> EncodeHandOver(const HandOver& handOver);
// The payload length of a message from its first four bytes; nothing when above the cap.
std::optional<uint32_t> DecodeHandOverLength(std::span<const uint8_t, kHandOverLengthBytes> bytes);
// The request in a payload; nothing for a wrong version, a count or length that does not
// fit, trailing bytes, a text holding a zero byte, or a working directory that is not
// absolute.
std::optional<HandOver> DecodeHandOverPayload(std::span<const uint8_t> payload);
