#pragma once
// What an averaged ECG complex draws into a rectangle: its label and its waveform, computed
// apart from any device.
#include <array>
#include <string>
#include <vector>

#include "interfaces/Adapter.h"

namespace vora::adapter {

using EcgSamples = std::array<SHORT, kEcgComplexSamples>;

// "T/QRS 0.25", with a second line "BP 2" for the biphasic grades 1 to 3. The decimal point
// is always ".".
std::string EcgLabel(int8_t tqrs, int8_t bp);

// The waveform's points. Unrotated: left to right across the width, positive samples up,
// 2048 sample units per full height around the middle. Rotated: from the bottom up, the
// amplitude to the left around the middle, 2048 units per full width.
std::vector<POINT> EcgPoints(const EcgSamples& samples, const RECT& rc, bool rotated);

// Draws label (unrotated only, right-aligned below a margin) and waveform with the caller's
// pen, font and text colour; sets top-left text alignment and a transparent background.
void DrawEcg(vora::gdi::DeviceContext& dc, const RECT& rc, bool rotated, const EcgSamples& samples,
             int8_t tqrs, int8_t bp);

}  // namespace vora::adapter
