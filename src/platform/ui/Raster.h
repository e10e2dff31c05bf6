#pragma once
// A picture drawn on the processor, layer over layer, with exact smooth edges: every shape is
// given by its distance to the pixel, so its edge pixels get the share they cover. The look's
// surfaces and icons are drawn this way once, then kept as textures by the backend.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/Color.h"

namespace zr {

struct RasterPoint {
  float X = 0.0f;
  float Y = 0.0f;
};

class Raster {
 public:
  Raster(int width, int height);

  int Width() const { return W; }
  int Height() const { return H; }

  // A rounded box (centre and half sizes in pixels), falling from `top` to `bottom`.
  void Box(float cx, float cy, float hw, float hh, float radius, Rgba top, Rgba bottom);
  // A soft shadow: full inside the box shrunk by half the blur, nothing beyond half the blur.
  void Shadow(float cx, float cy, float hw, float hh, float radius, float blur, Rgba color);
  // A square turned on its corner, `d` pixels from centre to each point.
  void Diamond(float cx, float cy, float d, Rgba color);
  void Disc(float cx, float cy, float radius, Rgba color);
  // A stroke with round ends.
  void Line(RasterPoint from, RasterPoint to, float width, Rgba color);
  // A stroke along a circle from one angle to another (degrees, 0 to the right, clockwise
  // on screen), with round ends.
  void Arc(float cx, float cy, float radius, float from, float to, float width, Rgba color);
  // Any simple polygon, convex or not.
  void Polygon(std::span<const RasterPoint> points, Rgba color);

  // Straight-alpha ARGB, row after row, to make a texture of.
  std::vector<std::uint32_t> ToArgb() const;
  // Alpha (0..1) and colour at a pixel, for tests.
  float AlphaAt(int x, int y) const;
  Rgba ColorAt(int x, int y) const;

 private:
  struct Pixel {
    float R = 0, G = 0, B = 0, A = 0;  // straight alpha, 0..1
  };
  // Blends `color` over every pixel of the area by the coverage `shade` gives it.
  template <class Shade>
  void Cover(float x0, float y0, float x1, float y1, Shade shade);

  int W;
  int H;
  std::vector<Pixel> Pixels;
};

}  // namespace zr
