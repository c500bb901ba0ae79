#pragma once
// The frame's stored window placement: a 44-byte little-endian record (length, flags, show
// state, minimised position, maximised position, normal rectangle as left, top, right,
// bottom), and the checks a stored record must pass before the frame takes it.
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

struct FramePlacement {
    static constexpr size_t kSize = 44;
    static constexpr int32_t kShowNormal = 1;
    static constexpr int32_t kShowMinimized = 2;
    static constexpr int32_t kShowMaximized = 3;

    int32_t flags = 0;
    int32_t showState = kShowNormal;
    QPoint minimizedPosition;
    QPoint maximizedPosition;
    QRect normal;

    std::vector<uint8_t> Encode() const;
    // A record of exactly 44 bytes with a known show state and a rectangle that is not
    // empty; anything else is no placement.
    static std::optional<FramePlacement> Decode(const std::vector<uint8_t>& bytes);
};

// The normal rectangle moved and shrunk onto the screen it overlaps most (the first screen
// when it overlaps none) and made at least `minimumHeight` tall where the screen allows.
QRect ClampToScreens(const QRect& normal, const std::vector<QRect>& screens, int minimumHeight);
