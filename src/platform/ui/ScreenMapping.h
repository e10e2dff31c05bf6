#pragma once
// From layout units to the pixels of a window of any size: the reference portrait screen is
// scaled to fit the window whole, keeping its aspect, and centred (letterbox bars at the
// sides or at the top and bottom).

#include <algorithm>

#include "platform/ui/Geometry.h"

namespace zr {

struct ScreenMapping {
  static constexpr float kLayoutWidth = 720.0f;
  static constexpr float kLayoutHeight = 1280.0f;

  int PixelWidth = 720;
  int PixelHeight = 1280;
  float Scale = 1.0f;  // pixels per layout unit
  Vec2 Offset;         // pixels from the window's top-left corner to the layout's

  static ScreenMapping Fit(int pixel_width, int pixel_height) {
    ScreenMapping mapping;
    mapping.PixelWidth = std::max(1, pixel_width);
    mapping.PixelHeight = std::max(1, pixel_height);
    mapping.Scale = std::min(static_cast<float>(mapping.PixelWidth) / kLayoutWidth,
                             static_cast<float>(mapping.PixelHeight) / kLayoutHeight);
    mapping.Offset = {
        (static_cast<float>(mapping.PixelWidth) - kLayoutWidth * mapping.Scale) * 0.5f,
        (static_cast<float>(mapping.PixelHeight) - kLayoutHeight * mapping.Scale) * 0.5f};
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
