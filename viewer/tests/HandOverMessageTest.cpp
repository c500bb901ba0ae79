// The hand-over message: what a second start sends comes back whole, and nothing that is
// not exactly such a message is taken.
#include <gtest/gtest.h>

#include "viewer/instance/HandOverMessage.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Little-endian: the lowest byte comes first, so U32(1) is the bytes 01 00 00 00, and the check on
// `good` below shows the decoder reads the same order.
std::string U32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

// A length-prefixed text: Text("a.vor") is the bytes 05 00 00 00 followed by the five characters.
std::string Text(const std::string& t) {
    return U32(static_cast<uint32_t>(t.size())) + t;
}

// Reads a whole message as the viewer would. The four-byte length must pass the cap check and
// equal exactly what follows it, or nothing is decoded. A message under four bytes is refused
// first, since first<4>() needs all four.
std::optional<HandOver> Decode(const std::string& message) {
    if (message.size() < 4) {
        return std::nullopt;
    }
    const auto length =
        DecodeHandOverLength(std::span<const uint8_t, 4>(Bytes(message).first<4>()));
    if (!length || *length != message.size() - 4) {
        return std::nullopt;
    }
    return DecodeHandOverPayload(Bytes(message).subspan(4));
}

TEST(HandOverMessage, RoundTripsArgumentsAsTheyWere) {
    const HandOver handOver{"/home/midwife/recordings",
                            {"a b.vor", "", "\"quoted\"", "/x", "ü.vor", std::string(5000, 'x')}};
    const std::optional<std::string> message = EncodeHandOver(handOver);
    ASSERT_TRUE(message);
    EXPECT_EQ(Decode(*message), handOver);
    EXPECT_EQ(Decode(*EncodeHandOver({"/", {}})), (HandOver{"/", {}}));
}

TEST(HandOverMessage, RefusesWhatIsNotExactlyAMessage) {
    // Version 1, then the count of texts (here the working directory and one file, so 2), then
    // each text.
    const std::string good = U32(1) + U32(2) + Text("/dir") + Text("a.vor");
    ASSERT_TRUE(DecodeHandOverPayload(Bytes(good)));
    const struct {
        const char* what;
        std::string payload;
    } cases[] = {
        {"empty", ""},
        {"other version", U32(2) + U32(2) + Text("/dir") + Text("a.vor")},
        {"no texts", U32(1) + U32(0)},
        {"more texts than bytes", U32(1) + U32(0xFFFFFFFF) + Text("/dir")},
        {"one text short", U32(1) + U32(3) + Text("/dir") + Text("a.vor")},
        {"length past the end", U32(1) + U32(1) + U32(100) + "/dir"},
        {"bytes after the last text", good + "x"},
        {"zero byte in a text", U32(1) + U32(2) + Text("/dir") + Text(std::string("a\0b", 3))},
        {"relative working directory", U32(1) + U32(1) + Text("dir")},
        {"empty working directory", U32(1) + U32(1) + Text("")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DecodeHandOverPayload(Bytes(c.payload))) << c.what;
    }
}

TEST(HandOverMessage, TheSizeIsCappedBothWays) {
    // One argument as long as the whole cap cannot fit beside the header fields and the directory,
    // so encoding refuses it.
    EXPECT_FALSE(EncodeHandOver({"/", {std::string(kMaxHandOverPayload, 'x')}}));
    const std::string over = U32(kMaxHandOverPayload + 1);
    EXPECT_FALSE(DecodeHandOverLength(std::span<const uint8_t, 4>(Bytes(over).first<4>())));
    // The cap itself is allowed; only lengths above it are refused.
    const std::string atCap = U32(kMaxHandOverPayload);
    EXPECT_EQ(DecodeHandOverLength(std::span<const uint8_t, 4>(Bytes(atCap).first<4>())),
              kMaxHandOverPayload);
}

}  // namespace
