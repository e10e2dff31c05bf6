#include "platform/sdl/Painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace zr {
namespace {

constexpr int kMaxMaskRadius = 160;  // larger corners stretch the largest mask
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

SDL_Color ToSdl(Rgba c) {
  return {c.R, c.G, c.B, c.A};
}

// Mixes each channel, alpha included, on its own. The bytes are promoted to int, so a falling
// channel works: 200 to 100 at t = 0.25 gives 175. t must stay within 0 to 1 or the result may not
// fit a byte.
Rgba Mix(Rgba a, Rgba b, float t) {
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {lerp(a.R, b.R), lerp(a.G, b.G), lerp(a.B, b.B), lerp(a.A, b.A)};
}

// Maps a point given relative to the box's centre (unrotated) to the screen.
struct Placement {
  PointF Center;
  float Cos;
  float Sin;
  // Screen y points down, so a positive angle turns clockwise: at 90 degrees the offset (1, 0)
  // lands at (0, 1), below the centre. SDL_RenderCopyExF turns the same way, which keeps textures
  // and shapes aligned.
  SDL_FPoint operator()(float dx, float dy) const {
    return {Center.X + dx * Cos - dy * Sin, Center.Y + dx * Sin + dy * Cos};
  }
};

Placement PlacementOf(const Box& box) {
  const float angle = box.Rotation * kDegrees;
  return {box.Center, std::cos(angle), std::sin(angle)};
}

}  // namespace

// SDL frees a renderer's textures together with the renderer, so the painter has to be destroyed
// before it.
Painter::~Painter() {
  for (auto& [key, texture] : Masks) SDL_DestroyTexture(texture);
}

void Painter::Clear(Rgba color) {
  SDL_SetRenderDrawColor(Renderer, color.R, color.G, color.B, color.A);
  SDL_RenderClear(Renderer);
}

void Painter::Fill(int x, int y, int width, int height, Rgba color) {
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, color.R, color.G, color.B, color.A);
  const SDL_Rect rect{x, y, width, height};
  SDL_RenderFillRect(Renderer, &rect);
}

bool Painter::CoversFrame(const Box& box, Rgba top, Rgba bottom, int width, int height) {
  if (top.A != 255 || bottom.A != 255 || box.Rotation != 0.0f) return false;
  // The edges as RoundedBox rounds them for a plain fill and for a fall-off.
  const float left = std::round(box.Center.X - box.HalfWidth);
  const float upper = std::round(box.Center.Y - box.HalfHeight);
  const float right = top == bottom ? left + std::round(box.HalfWidth * 2.0f)
                                    : std::round(box.Center.X + box.HalfWidth);
  const float lower = top == bottom ? upper + std::round(box.HalfHeight * 2.0f)
                                    : std::round(box.Center.Y + box.HalfHeight);
  return left <= 0.0f && upper <= 0.0f && right >= static_cast<float>(width) &&
         lower >= static_cast<float>(height);
}

// Returns a cached mask, owned by the painter, or null when SDL cannot create the texture. A
// failure is not cached, so the next call tries again.
SDL_Texture* Painter::DiscMask(int radius, int feather) {
  radius = std::clamp(radius, 0, kMaxMaskRadius);
  // At least 1, because the fall-off is divided by feather.
  feather = std::clamp(feather, 1, kMaxMaskRadius);
  const auto key = std::make_pair(radius, feather);
  if (const auto found = Masks.find(key); found != Masks.end()) return found->second;

  // Four corner squares of side radius + feather around two solid middle rows and columns:
  // the straight edges are drawn from the middle, which must be wider than one texel.
  const int half = radius + feather;
  const int side = 2 * half + 2;
  std::vector<Uint32> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Distance from the corner's centre, measured at texel centres; taking off 1 makes it zero
      // for both middle texels. With radius 9 and feather 1, half is 10 and side 22: columns 10
      // and 11 give 0, column 0 gives 9.5.
      const float dx = std::max(0.0f, std::abs(x + 0.5f - (half + 1)) - 1.0f);
      const float dy = std::max(0.0f, std::abs(y + 0.5f - (half + 1)) - 1.0f);
      const float distance = std::sqrt(dx * dx + dy * dy);
      // Full up to radius, zero from radius + feather outwards.
      float alpha = std::clamp((half - distance) / feather, 0.0f, 1.0f);
      alpha = alpha * alpha * (3.0f - 2.0f * alpha);  // smooth, no visible ring
      // The colour is plain white, so the tint set at draw time comes out unchanged and one mask
      // serves every colour.
      pixels[static_cast<size_t>(y) * side + x] =
          (static_cast<Uint32>(std::lround(alpha * 255.0f)) << 24) | 0x00FFFFFFu;
    }
  SDL_Texture* texture =
      SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), side * static_cast<int>(sizeof(Uint32)));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Masks.emplace(key, texture);
  return texture;
}

// mask_corner is the corner's size in mask texels, corner its size on screen. A null mask or an
// empty box draws nothing.
void Painter::NineSlice(SDL_Texture* mask, float mask_corner, const Box& box, float corner,
                        Rgba top, Rgba bottom) {
  if (!mask || box.HalfWidth <= 0.0f || box.HalfHeight <= 0.0f) return;
  int mask_side = 0;
  SDL_QueryTexture(mask, nullptr, nullptr, &mask_side, nullptr);
  float left = -box.HalfWidth;
  float right = box.HalfWidth;
  float upper = -box.HalfHeight;
  float lower = box.HalfHeight;
  PointF center = box.Center;
  if (box.Rotation == 0.0f) {
    // Upright boxes sit on whole pixels, so the mask maps texel to pixel exactly.
    const float x0 = std::round(center.X + left);
    const float x1 = std::round(center.X + right);
    const float y0 = std::round(center.Y + upper);
    const float y1 = std::round(center.Y + lower);
    center = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    left = x0 - center.X;
    right = x1 - center.X;
    upper = y0 - center.Y;
    lower = y1 - center.Y;
  }
  // After snapping, right and lower are half the box's size, so opposite corners can meet but not
  // cross. A box that snapped to no width or height ends here, which also keeps the gradient
  // divisions from dividing by zero.
  corner = std::min({corner, right, lower});
  if (corner <= 0.0f) return;
  if (box.Rotation == 0.0f) {
    UprightSlices(mask, static_cast<int>(mask_corner), center.X + left, center.Y + upper,
                  center.X + right, center.Y + lower, std::round(corner), top, bottom);
    return;
  }
  // Texture coordinates of the corner pieces; the two middle texels are solid.
  const float u_corner = mask_corner / static_cast<float>(mask_side);
  const float u_far = (mask_corner + 2.0f) / static_cast<float>(mask_side);
  const std::array<float, 4> xs{left, left + corner, right - corner, right};
  const std::array<float, 4> ys{upper, upper + corner, lower - corner, lower};
  const std::array<float, 4> us{0.0f, u_corner, u_far, 1.0f};
  const Placement place = PlacementOf({center, box.HalfWidth, box.HalfHeight, box.Rotation});

  std::array<SDL_Vertex, 16> vertices;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Taken from the unrotated y, so the gradient turns with the box.
      const float t = (ys[row] - upper) / (lower - upper);
      vertices[row * 4 + col] = {
          place(xs[col], ys[row]), ToSdl(Mix(top, bottom, t)), {us[col], us[row]}};
    }
  std::array<int, 54> indices;
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // a is the cell's top-left vertex and a + 4 the one below it. Nine cells of two triangles
      // make the 54 indices.
      const int a = row * 4 + col;
      for (int index : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = index;
    }
  SDL_RenderGeometry(Renderer, mask, vertices.data(), 16, indices.data(), n);
}

// Upright boxes are copies of the mask's pieces and solid fills, which every renderer does
// fast (the software one much faster than textured triangles). A fall-off is drawn in bands.
void Painter::UprightSlices(SDL_Texture* mask, int mask_corner, float x0, float y0, float x1,
                            float y1, float corner, Rgba top, Rgba bottom) {
  const int m = mask_corner;
  const float height = y1 - y0;
  auto color_at = [&](float y) {
    return Mix(top, bottom, std::clamp((y - y0) / height, 0.0f, 1.0f));
  };
  auto piece = [&](SDL_Rect source, SDL_FRect target, Rgba color) {
    if (target.w <= 0.0f || target.h <= 0.0f) return;
    // The tint stays on the shared mask after the copy, so each piece sets its own.
    SDL_SetTextureColorMod(mask, color.R, color.G, color.B);
    SDL_SetTextureAlphaMod(mask, color.A);
    SDL_RenderCopyF(Renderer, mask, &source, &target);
  };
  auto fill = [&](SDL_FRect target, Rgba color) {
    if (target.w <= 0.0f || target.h <= 0.0f) return;
    SDL_SetRenderDrawColor(Renderer, color.R, color.G, color.B, color.A);
    SDL_RenderFillRectF(Renderer, &target);
  };
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
  const float inner_width = x1 - x0 - 2.0f * corner;
  const Rgba upper = color_at(y0 + corner * 0.5f);
  const Rgba lower = color_at(y1 - corner * 0.5f);
  // The mask's columns and rows start at 0, m and m + 2; for m = 10 that is 0, 10 and 12 in a
  // 22-texel mask. Each corner row has one flat colour, taken at half its height.
  piece({0, 0, m, m}, {x0, y0, corner, corner}, upper);
  piece({m, 0, 2, m}, {x0 + corner, y0, inner_width, corner}, upper);
  piece({m + 2, 0, m, m}, {x1 - corner, y0, corner, corner}, upper);
  piece({0, m + 2, m, m}, {x0, y1 - corner, corner, corner}, lower);
  piece({m, m + 2, 2, m}, {x0 + corner, y1 - corner, inner_width, corner}, lower);
  piece({m + 2, m + 2, m, m}, {x1 - corner, y1 - corner, corner, corner}, lower);

  const float middle_top = y0 + corner;
  const float middle_height = y1 - y0 - 2.0f * corner;
  if (middle_height <= 0.0f) return;
  // About one band per 6 pixels: 60 pixels give 10 bands, and from 288 on it stays at 48. A plain
  // colour needs just one.
  const int bands = top == bottom ? 1 : std::clamp(static_cast<int>(middle_height / 6.0f), 1, 48);
  for (int band = 0; band < bands; ++band) {
    // A band's end is computed like the next one's start, so rounding leaves no gaps and no
    // overlap that would blend a translucent colour twice.
    const float from = std::round(middle_top + middle_height * band / bands);
    const float to = std::round(middle_top + middle_height * (band + 1) / bands);
    const Rgba color = color_at((from + to) * 0.5f);
    piece({0, m, m, 2}, {x0, from, corner, to - from}, color);
    fill({x0 + corner, from, inner_width, to - from}, color);
    piece({m + 2, m, m, 2}, {x1 - corner, from, corner, to - from}, color);
  }
}

void Painter::Quad(const Box& box, Rgba top, Rgba bottom) {
  if (box.Rotation == 0.0f) {
    const float x0 = std::round(box.Center.X - box.HalfWidth);
    const float y0 = std::round(box.Center.Y - box.HalfHeight);
    const float x1 = std::round(box.Center.X + box.HalfWidth);
    const float y1 = std::round(box.Center.Y + box.HalfHeight);
    const int bands = top == bottom ? 1 : std::clamp(static_cast<int>((y1 - y0) / 6.0f), 1, 64);
    const bool opaque = top.A == 255 && bottom.A == 255;
    // Blending is skipped only if both ends are opaque, since the bands between mix their alphas.
    SDL_SetRenderDrawBlendMode(Renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int band = 0; band < bands; ++band) {
      const float from = std::round(y0 + (y1 - y0) * band / bands);
      const float to = std::round(y0 + (y1 - y0) * (band + 1) / bands);
      // Sampled at the band's middle: 30 pixels make 5 bands, the first at 3 / 30 = 0.1. The max
      // avoids dividing by zero for a box without height.
      const Rgba color = Mix(top, bottom, ((from + to) * 0.5f - y0) / std::max(1.0f, y1 - y0));
      SDL_SetRenderDrawColor(Renderer, color.R, color.G, color.B, color.A);
      const SDL_FRect rect{x0, from, x1 - x0, to - from};
      SDL_RenderFillRectF(Renderer, &rect);
    }
    return;
  }
  const Placement place = PlacementOf(box);
  const SDL_Color a = ToSdl(top);
  const SDL_Color b = ToSdl(bottom);
  const SDL_Vertex vertices[4] = {{place(-box.HalfWidth, -box.HalfHeight), a, {0, 0}},
                                  {place(box.HalfWidth, -box.HalfHeight), a, {0, 0}},
                                  {place(box.HalfWidth, box.HalfHeight), b, {0, 0}},
                                  {place(-box.HalfWidth, box.HalfHeight), b, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(Renderer, nullptr, vertices, 4, indices, 6);
}

void Painter::RoundedBox(const Box& box, float radius, Rgba top, Rgba bottom) {
  // An oversized radius is cut to the shorter half side, which gives a pill or a circle.
  radius = std::min({radius, box.HalfWidth, box.HalfHeight});
  if (radius < 1.0f) {
    if (box.Rotation == 0.0f && top == bottom) {
      const SDL_FRect rect{std::round(box.Center.X - box.HalfWidth),
                           std::round(box.Center.Y - box.HalfHeight),
                           std::round(box.HalfWidth * 2.0f), std::round(box.HalfHeight * 2.0f)};
      // Opaque fills replace what is below: the fastest fill on every renderer.
      SDL_SetRenderDrawBlendMode(Renderer, top.A == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(Renderer, top.R, top.G, top.B, top.A);
      SDL_RenderFillRectF(Renderer, &rect);
    } else {
      Quad(box, top, bottom);
    }
    return;
  }
  // The mask's corner, its smooth edge pixel included, is exactly the corner on screen.
  const int r = static_cast<int>(std::lround(radius));
  NineSlice(DiscMask(r - 1, 1), static_cast<float>(r), box, static_cast<float>(r), top, bottom);
}

void Painter::Shadow(const Box& box, float radius, float blur, Rgba color) {
  // The fall-off straddles the box's edge, half inside and half outside. For radius 20 and blur
  // 10, r is 15 and feather 10; the corner of 25 is the radius plus the 5 by which the box grows,
  // and alpha is one half at distance 20.
  const int r = static_cast<int>(std::lround(std::max(0.0f, radius - blur * 0.5f)));
  const int feather = std::max(1, static_cast<int>(std::lround(blur)));
  const Box spread = box.Inset(-blur * 0.5f);
  NineSlice(DiscMask(r, feather), static_cast<float>(r + feather), spread,
            static_cast<float>(r + feather), color, color);
}

// A null texture draws nothing. The rectangle is not rounded, unlike upright boxes, so an image
// can sit between pixels.
void Painter::Texture(SDL_Texture* texture, const Box& box, Rgba tint) {
  if (!texture) return;
  SDL_SetTextureColorMod(texture, tint.R, tint.G, tint.B);
  SDL_SetTextureAlphaMod(texture, tint.A);
  const SDL_FRect rect{box.Center.X - box.HalfWidth, box.Center.Y - box.HalfHeight,
                       box.HalfWidth * 2.0f, box.HalfHeight * 2.0f};
  // The null source takes the whole texture, and the null pivot turns it about the rectangle's
  // centre.
  SDL_RenderCopyExF(Renderer, texture, nullptr, &rect, box.Rotation, nullptr, SDL_FLIP_NONE);
}

}  // namespace zr
