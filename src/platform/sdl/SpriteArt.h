#pragma once
// The sprites the game draws itself (names in scenes/Palette.h): surfaces such as tiles,
// keys and panels, and line icons. Everything is vector-drawn from the image's colour and
// rectangle, so it is sharp at any window size and needs no picture files.

#include "platform/sdl/Painter.h"
#include "platform/sdl/SurfaceArt.h"

#include <string_view>

namespace zr {

struct SpriteLook {
  bool Pressed = false;   // held down: surfaces sink, lips vanish
  bool Disabled = false;  // not pressable: flattened and greyed by the caller's colour
};

class SpriteArt {
 public:
  explicit SpriteArt(Painter& painter) : Paint(painter), Surfaces(painter.Target()) {}

  // Draws the named sprite over the box in that colour; false for a name it does not know.
  // `radius` is the image's corner radius in pixels (surfaces pick their own when it is 0).
  bool Draw(std::string_view name, const Box& box, Rgba color, float radius, SpriteLook look);

  static bool Knows(std::string_view name);
  // Call once per presented frame.
  void EndFrame() { Surfaces.EndFrame(); }

 private:
  void Icon(std::string_view name, const Box& box, Rgba color);

  Painter& Paint;
  SurfaceArt Surfaces;
};

// Colour helpers of the look: shades keep the hue, so one palette colour gives a whole tile.
Rgba Darker(Rgba color, float amount);   // amount 0..1 toward black
Rgba Lighter(Rgba color, float amount);  // amount 0..1 toward white
Rgba WithAlpha(Rgba color, std::uint8_t alpha);

}  // namespace zr
