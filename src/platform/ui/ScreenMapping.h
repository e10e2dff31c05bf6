#pragma once
// From layout units to the pixels of a window of any size. The layout's screen fills the
// window: a portrait window is 720 layout units wide (more when it is wider than 9:16) and
// as tall as its aspect makes it; a landscape window is 720 units tall (more when it is
// taller than 16:9). Only an aspect longer than 9:21 gets bars, at the ends of its long side.

#include <algorithm>

#include "platform/ui/Geometry.h"

namespace zr {

struct ScreenMapping {
  // The reference portrait screen: every layout is at least this wide and this tall once
  // turned to the window's orientation.
  static constexpr float kLayoutWidth = 720.0f;
  static constexpr float kLayoutHeight = 1280.0f;
  // The longest side for a short side, as a ratio (9:21).
  static constexpr float kLongestAspect = 21.0f / 9.0f;

  int PixelWidth = 720;
  int PixelHeight = 1280;
  float Scale = 1.0f;                            // pixels per layout unit
  Vec2 Offset;                                   // pixels from the window's corner to the layout's
  Vec2 LayoutSize{kLayoutWidth, kLayoutHeight};  // the layout's whole screen

  bool Landscape() const { return LayoutSize.X > LayoutSize.Y; }

  static ScreenMapping Fit(int pixel_width, int pixel_height) {
    ScreenMapping mapping;
    mapping.PixelWidth = std::max(1, pixel_width);
    mapping.PixelHeight = std::max(1, pixel_height);
    const Vec2 pixels{static_cast<float>(mapping.PixelWidth),
                      static_cast<float>(mapping.PixelHeight)};
    const bool landscape = pixels.X > pixels.Y;
    const Vec2 reference =
        landscape ? Vec2{kLayoutHeight, kLayoutWidth} : Vec2{kLayoutWidth, kLayoutHeight};
    mapping.Scale = std::min(pixels.X / reference.X, pixels.Y / reference.Y);
    Vec2 size = pixels * (1.0f / mapping.Scale);
    if (landscape)
      size.X = std::min(size.X, size.Y * kLongestAspect);
    else
      size.Y = std::min(size.Y, size.X * kLongestAspect);
    mapping.LayoutSize = size;
    mapping.Offset = (pixels - size * mapping.Scale) * 0.5f;
    return mapping;
  }

  Vec2 ToLayout(Vec2 pixel) const {
    return {(pixel.X - Offset.X) / Scale, (pixel.Y - Offset.Y) / Scale};
  }
  Vec2 ToPixel(Vec2 layout) const { return Offset + layout * Scale; }
  Rect ToPixelRect(Rect layout) const {
    Vec2 corner = ToPixel(layout.Position());
    return {corner.X, corner.Y, layout.Width * Scale, layout.Height * Scale};
  }
};

}  // namespace zr
