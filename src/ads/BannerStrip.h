#pragma once
// The strip at the foot of every screen that belongs to the banner, in layout units: the
// scenes keep the board, the keyboard and every button above it, at any window size. The
// adaptive banner at the full width of the screen fits inside it.

namespace zr {

inline constexpr float kBannerStripHeight = 100.0f;

}  // namespace zr
