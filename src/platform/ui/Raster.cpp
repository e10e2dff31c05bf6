/*
 * Draws shapes into a float buffer by asking, for each pixel centre near the shape, how far it is
 * from the outline. Every shape method works out a bounding area and a small function that sets
 * the colour and returns coverage; Cover runs it and blends the result over what is there. Calls
 * therefore layer in the order they are made. Values stay floats until they are read out, so
 * rounding does not build up between layers.
 */
#include "platform/ui/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zr {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Eases 0 to 1 with a flat slope at both ends: 0.25 gives 0.0625 * 2.5, about 0.156.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Share of a pixel inside a shape whose signed distance at the pixel's centre is d.
float Coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Measures from the centre of the corner's circle, then takes off the radius; the min term gives
// the negative distance inside. For half sizes of 10 and radius 2, the point (13, 0) gives qx = 5
// and qy = -8, so 5 + 0 - 2 = 3.
float RoundedBoxDistance(float x, float y, float half_width, float half_height, float radius) {
  const float qx = std::abs(x) - half_width + radius;
  const float qy = std::abs(y) - half_height + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Projects the point on the segment and clamps to its ends, which is what makes strokes round
// there. Here length is the squared length; when it is zero, the segment is treated as a single
// point.
float SegmentDistance(float px, float py, RasterPoint a, RasterPoint b) {
  const float ex = b.X - a.X;
  const float ey = b.Y - a.Y;
  const float wx = px - a.X;
  const float wy = py - a.Y;
  const float length = ex * ex + ey * ey;
  const float t = length > 0.0f ? std::clamp((wx * ex + wy * ey) / length, 0.0f, 1.0f) : 0.0f;
  return std::hypot(wx - ex * t, wy - ey * t);
}

Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The difference is taken as int, so falling values work: 200 to 100 at 0.25 gives 175.
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {lerp(a.R, b.R), lerp(a.G, b.G), lerp(a.B, b.B), lerp(a.A, b.A)};
}

}  // namespace

// Negative sizes become 0. The buffer is sized from the members and not the arguments, which
// relies on W and H being declared before it. All pixels start fully transparent.
Raster::Raster(int width, int height)
    : W(std::max(0, width)), H(std::max(0, height)), Pixels(static_cast<size_t>(W) * H) {}

template <class Shade>
void Raster::Cover(float x0, float y0, float x1, float y1, Shade shade) {
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int right = std::min(W, static_cast<int>(std::ceil(x1)));
  const int upper = std::max(0, static_cast<int>(std::floor(y0)));
  const int lower = std::min(H, static_cast<int>(std::ceil(y1)));
  for (int y = upper; y < lower; ++y)
    for (int x = left; x < right; ++x) {
      Rgba color;
      const float coverage = shade(x + 0.5f, y + 0.5f, color);
      const float a = coverage * color.A / 255.0f;
      // Skipping zero alpha also keeps out above zero, so the division below is defined.
      if (a <= 0.0f) continue;
      Pixel& d = Pixels[static_cast<size_t>(y) * W + x];
      // Straight-alpha blending: the colours are weighted by their alphas and divided by the new
      // alpha. Half-transparent white over opaque black gives alpha 1 and colour 0.5.
      const float out = a + d.A * (1.0f - a);
      auto over = [&](std::uint8_t s, float dst) {
        return (s / 255.0f * a + dst * d.A * (1.0f - a)) / out;
      };
      // The new pixel is built in full before it is assigned, so each channel is worked out from
      // the old alpha.
      d = {over(color.R, d.R), over(color.G, d.G), over(color.B, d.B), out};
    }
}

void Raster::Box(float cx, float cy, float hw, float hh, float radius, Rgba top, Rgba bottom) {
  if (hw <= 0.0f || hh <= 0.0f) return;
  // A radius beyond the shorter half size is cut to it, which gives fully round ends.
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  Cover(cx - hw - 1, cy - hh - 1, cx + hw + 1, cy + hh + 1, [&](float x, float y, Rgba& color) {
    // Measured from the top edge: 0 there, 1 at the bottom edge. The extra pixel around the box
    // runs past that range, and Mix clamps it.
    color = Mix(top, bottom, (y - (cy - hh)) / (2.0f * hh));
    return Coverage(RoundedBoxDistance(x - cx, y - cy, hw, hh, radius));
  });
}

void Raster::Shadow(float cx, float cy, float hw, float hh, float radius, float blur, Rgba color) {
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  // At least one pixel of blur avoids a division by zero and still leaves a soft edge.
  blur = std::max(1.0f, blur);
  Cover(cx - hw - blur, cy - hh - blur, cx + hw + blur, cy + hh + blur,
        [&](float x, float y, Rgba& c) {
          c = color;
          // The box's own edge gets half strength. With a blur of 8, a point 2 pixels inside gives
          // 0.5 + 0.25 = 0.75, which is eased to about 0.84.
          return Smooth(0.5f - RoundedBoxDistance(x - cx, y - cy, hw, hh, radius) / blur);
        });
}

void Raster::Diamond(float cx, float cy, float d, Rgba color) {
  Cover(cx - d - 1, cy - d - 1, cx + d + 1, cy + d + 1, [&](float x, float y, Rgba& c) {
    c = color;
    // The sum of offsets grows faster than the distance to a slanted edge, so it is divided by the
    // square root of 2. With d = 10, the point (6, 6) is 2 * 0.707 = 1.41 pixels outside.
    return Coverage((std::abs(x - cx) + std::abs(y - cy) - d) * std::numbers::sqrt2_v<float> *
                    0.5f);
  });
}

void Raster::Disc(float cx, float cy, float radius, Rgba color) {
  Cover(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1,
        [&](float x, float y, Rgba& c) {
          c = color;
          return Coverage(std::hypot(x - cx, y - cy) - radius);
        });
}

void Raster::Line(RasterPoint from, RasterPoint to, float width, Rgba color) {
  const float reach = width * 0.5f + 1.0f;
  Cover(std::min(from.X, to.X) - reach, std::min(from.Y, to.Y) - reach,
        std::max(from.X, to.X) + reach, std::max(from.Y, to.Y) + reach,
        [&](float x, float y, Rgba& c) {
          c = color;
          return Coverage(SegmentDistance(x, y, from, to) - width * 0.5f);
        });
}

void Raster::Arc(float cx, float cy, float radius, float from, float to, float width, Rgba color) {
  // Reversed angles draw the same arc, not the rest of the circle. One that crosses 0 must be
  // given as 350 to 370, since 350 to 10 becomes 10 to 350.
  if (to < from) std::swap(from, to);
  const float span = std::min(360.0f, to - from);
  const RasterPoint start{cx + radius * std::cos(from * kDegrees),
                          cy + radius * std::sin(from * kDegrees)};
  const RasterPoint end{cx + radius * std::cos(to * kDegrees),
                        cy + radius * std::sin(to * kDegrees)};
  const float reach = radius + width * 0.5f + 1.0f;
  Cover(cx - reach, cy - reach, cx + reach, cy + reach, [&](float x, float y, Rgba& c) {
    c = color;
    float angle = std::atan2(y - cy, x - cx) / kDegrees - from;
    // Brings the angle past the start into 0 to 360, as fmod keeps the sign. For an arc from 350
    // to 380, a pixel at 10 degrees gives -340, then 20, which lies within the span of 30.
    angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    float d = 0.0f;
    if (angle <= span) {
      d = std::abs(std::hypot(x - cx, y - cy) - radius);
    } else {
      // Outside the span the distance is to the nearer end point, which draws the round ends.
      d = std::min(std::hypot(x - start.X, y - start.Y), std::hypot(x - end.X, y - end.Y));
    }
    return Coverage(d - width * 0.5f);
  });
}

void Raster::Polygon(std::span<const RasterPoint> points, Rgba color) {
  if (points.size() < 3) return;
  float x0 = points[0].X, x1 = points[0].X, y0 = points[0].Y, y1 = points[0].Y;
  for (const RasterPoint& p : points) {
    x0 = std::min(x0, p.X);
    x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y);
    y1 = std::max(y1, p.Y);
  }
  Cover(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y, Rgba& c) {
    c = color;
    // Distance to the nearest edge, negative inside (crossings of a ray decide inside).
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included and the first point
    // need not be repeated.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const RasterPoint& a = points[i];
      const RasterPoint& b = points[j];
      nearest = std::min(nearest, SegmentDistance(x, y, a, b));
      // The two comparisons differ only if the edge crosses the pixel's height, so a level edge
      // never reaches the division, and a corner on the ray is not counted twice.
      if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
        inside = !inside;
    }
    return Coverage(inside ? -nearest : nearest);
  });
}

std::vector<std::uint32_t> Raster::ToArgb() const {
  std::vector<std::uint32_t> argb(Pixels.size());
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < Pixels.size(); ++i) {
    const Pixel& p = Pixels[i];
    // Alpha is in the top byte, so an opaque red pixel becomes 0xFFFF0000.
    argb[i] = (byte(p.A) << 24) | (byte(p.R) << 16) | (byte(p.G) << 8) | byte(p.B);
  }
  return argb;
}

// Outside the picture the alpha reads as 0, like an untouched pixel.
float Raster::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) return 0.0f;
  return Pixels[static_cast<size_t>(y) * W + x].A;
}

Rgba Raster::ColorAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) return {0, 0, 0, 0};
  const Pixel& p = Pixels[static_cast<size_t>(y) * W + x];
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(p.R), byte(p.G), byte(p.B), byte(p.A)};
}

}  // namespace zr
