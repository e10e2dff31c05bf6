#pragma once
// A colour with alpha, 8 bits a channel, as images, labels and the palette give it.

#include <cstdint>

namespace zr {

struct Color {
  std::uint8_t R = 255, G = 255, B = 255, A = 255;  // white: an image that tints nothing
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

using Rgba = Color;

// Shades keep the hue, so one colour gives a whole tile.
Rgba Darker(Rgba color, float amount);   // amount 0..1 toward black
Rgba Lighter(Rgba color, float amount);  // amount 0..1 toward white
Rgba WithAlpha(Rgba color, std::uint8_t alpha);

}  // namespace zr
