/*
 * Computes shades and transparency channel by channel, rounding shades to the nearest step and
 * keeping their alpha.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>

namespace zr {
namespace {

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Rgba Darker(Rgba color, float amount) {
  const float keep = 1.0f - std::clamp(amount, 0.0f, 1.0f);
  return {Channel(color.R * keep), Channel(color.G * keep), Channel(color.B * keep), color.A};
}

Rgba Lighter(Rgba color, float amount) {
  const float t = std::clamp(amount, 0.0f, 1.0f);
  // Moves the channel part of the way to 255: 155 with amount 0.5 becomes 205.
  auto up = [t](std::uint8_t c) { return Channel(c + (255.0f - c) * t); };
  return {up(color.R), up(color.G), up(color.B), color.A};
}

Rgba WithAlpha(Rgba color, std::uint8_t alpha) {
  // Scales the alpha the colour already has: 128 with 128 gives 64, rounded down.
  color.A = static_cast<std::uint8_t>(color.A * alpha / 255);
  return color;
}

}  // namespace zr
