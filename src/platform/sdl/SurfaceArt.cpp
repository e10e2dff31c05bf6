/*
 * Renders the surfaces of the look in software and draws them from cached textures. Draw builds a
 * key from everything that shapes the picture; on a miss, Make layers shadows, boxes and diamonds
 * in a floating-point Raster and uploads the result. Each shape gives Raster::Cover a small
 * function that returns coverage and colour for one pixel, and Cover does the blending. Draw
 * stamps a picture with Frame, which EndFrame advances and compares to decide what to destroy. The
 * renderer is borrowed and must outlive this object.
 */
#include "platform/sdl/SurfaceArt.h"

#include "platform/sdl/SpriteArt.h"
#include "scenes/Palette.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zr {
namespace {

// The names Knows accepts. Make has its own branches for panel, slot and clue; a name added here
// without one gets the raised look of the last branch, with margin 0.
constexpr std::array kSurfaces{sprite::Panel, sprite::Tile,   sprite::Clue, sprite::Key,
                               sprite::Button, sprite::Pill, sprite::Slot};
constexpr unsigned long kKeepFrames = 180;
constexpr std::size_t kMaxPictures = 600;
constexpr int kMaxSide = 4096;

struct Pixel {
  float R = 0, G = 0, B = 0, A = 0;  // straight alpha, 0..1
};

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Signed distance from a point (relative to the box's centre) to a rounded box.
float RoundedBoxDistance(float x, float y, float half_width, float half_height, float radius) {
  // Negative inside, 0 on the edge, positive outside. For half sizes 20 and 10 with radius 4, the
  // centre gives qx -16 and qy -6, hence -6 - 4 = -10; the point (20, 0) gives qx 4 and qy -6,
  // hence 4 - 4 = 0.
  const float qx = std::abs(x) - half_width + radius;
  const float qy = std::abs(y) - half_height + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A picture drawn on the processor, layer over layer.
class Raster {
 public:
  Raster(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height) {}

  // A rounded box (centre and half sizes in pixels), falling from `top` to `bottom`.
  void Box(float cx, float cy, float hw, float hh, float radius, Rgba top, Rgba bottom) {
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    // The extra pixel of reach leaves room for the smooth edge, which extends half a pixel past
    // the outline.
    Cover(cx, cy, hw + 1, hh + 1, [&](float x, float y, float& coverage, Rgba& color) {
      // A pixel whose centre lies on the outline is half covered; half a pixel further in it is
      // full, half a pixel further out empty.
      coverage = std::clamp(0.5f - RoundedBoxDistance(x, y, hw, hh, radius), 0.0f, 1.0f);
      color = Mix(top, bottom, (y + hh) / (2.0f * hh));
    });
  }
  // A soft shadow: full inside the box shrunk by half the blur, nothing beyond half the blur.
  void Shadow(float cx, float cy, float hw, float hh, float radius, float blur, Rgba color) {
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    Cover(cx, cy, hw + blur, hh + blur, [&](float x, float y, float& coverage, Rgba& c) {
      const float d = RoundedBoxDistance(x, y, hw, hh, radius);
      // With blur 12, a point 3 pixels outside the box gives 0.5 - 0.25 = 0.25, eased to about
      // 0.16. The lower limit of 1 keeps a zero blur from dividing by zero.
      coverage = Smooth(0.5f - d / std::max(1.0f, blur));
      c = color;
    });
  }
  // A square turned on its corner, `d` pixels from centre to each point.
  void Diamond(float cx, float cy, float d, Rgba color) {
    Cover(cx, cy, d + 1, d + 1, [&](float x, float y, float& coverage, Rgba& c) {
      // Across a slanted edge the sum of x and y grows faster than the true distance; the factor,
      // one over the square root of two, corrects that, so the edge is as soft as a box's.
      coverage = std::clamp(0.5f - (std::abs(x) + std::abs(y) - d) * 0.7071f, 0.0f, 1.0f);
      c = color;
    });
  }

  // The caller owns the surface and must free it; null means SDL could not create it.
  SDL_Surface* ToSurface() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < Height; ++y) {
      // Rows are found by pitch, since SDL may pad them beyond four bytes a pixel.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < Width; ++x) {
        const Pixel& p = Pixels[static_cast<size_t>(y) * Width + x];
        auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        row[x] = (byte(p.A) << 24) | (byte(p.R) << 16) | (byte(p.G) << 8) | byte(p.B);
      }
    }
    return surface;
  }

 private:
  static Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto lerp = [t](std::uint8_t x, std::uint8_t y) {
      return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {lerp(a.R, b.R), lerp(a.G, b.G), lerp(a.B, b.B), lerp(a.A, b.A)};
  }

  // Runs shade on the pixels within reach of the centre, clipped to the picture, and lays each
  // result over what is already there. Later shapes therefore cover earlier ones, and the order of
  // calls in Make matters.
  template <class Shade>
  void Cover(float cx, float cy, float reach_x, float reach_y, Shade shade) {
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - reach_x)));
    const int x1 = std::min(Width, static_cast<int>(std::ceil(cx + reach_x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - reach_y)));
    const int y1 = std::min(Height, static_cast<int>(std::ceil(cy + reach_y)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float coverage = 0.0f;
        Rgba color;
        // Shapes are sampled at pixel centres, hence the half, in coordinates relative to their
        // own centre.
        shade(x + 0.5f - cx, y + 0.5f - cy, coverage, color);
        const float a = coverage * color.A / 255.0f;
        // Skipping empty pixels also keeps out above zero for the division below.
        if (a <= 0.0f) continue;
        Pixel& d = Pixels[static_cast<size_t>(y) * Width + x];
        // Source over destination in straight alpha. Half-opaque paint on a half-opaque pixel
        // gives 0.5 + 0.5 * 0.5 = 0.75, and the colour is two thirds new and one third old.
        const float out = a + d.A * (1.0f - a);
        auto over = [&](float s, float dst) { return (s * a + dst * d.A * (1.0f - a)) / out; };
        d = {over(color.R / 255.0f, d.R), over(color.G / 255.0f, d.G), over(color.B / 255.0f, d.B), out};
      }
  }

  int Width;
  int Height;
  std::vector<Pixel> Pixels;
};

// A new input to Make must be added here too, or pictures that differ would share one entry.
std::string KeyOf(std::string_view name, int width, int height, Rgba color, float radius,
                  const SpriteLook& look) {
  std::string key(name);
  key += '|' + std::to_string(width) + 'x' + std::to_string(height) + '|' + std::to_string(color.R) +
         ',' + std::to_string(color.G) + ',' + std::to_string(color.B) + ',' + std::to_string(color.A) +
         '|' + std::to_string(std::lround(radius * 4.0f)) + (look.Pressed ? "p" : "") +
         (look.Disabled ? "d" : "");
  return key;
}

}  // namespace

SurfaceArt::~SurfaceArt() {
  for (auto& [key, picture] : Pictures) SDL_DestroyTexture(picture.Texture);
}

bool SurfaceArt::Knows(std::string_view name) {
  return std::find(kSurfaces.begin(), kSurfaces.end(), name) != kSurfaces.end();
}

SurfaceArt::Picture SurfaceArt::Make(std::string_view name, int width, int height, Rgba color,
                                     float radius, const SpriteLook& look) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float small = std::min(w, h);
  const float alpha = color.A / 255.0f;
  // Scaled by the surface's own alpha, so that a fading panel takes its shadow with it.
  const Rgba shadow{palette::Shadow.R, palette::Shadow.G, palette::Shadow.B,
                    static_cast<std::uint8_t>(palette::Shadow.A * alpha)};
  int margin = 0;
  // Room for the shadow's blur and downward shift. A panel whose smaller side is 300 gets 18 + 6 +
  // 6 = 30 pixels; its shadow reaches 10 + 9 = 19 below the box.
  if (name == sprite::Panel) margin = static_cast<int>(std::ceil(std::max(12.0f, small * 0.06f) + small * 0.02f + 6));
  if (name == sprite::Key || name == sprite::Button || name == sprite::Pill)
    margin = static_cast<int>(std::ceil(std::max(4.0f, small * 0.1f) + small * 0.04f + 2));

  Raster raster(width + 2 * margin, height + 2 * margin);
  const float cx = margin + w * 0.5f;
  const float cy = margin + h * 0.5f;
  const float hw = w * 0.5f;
  const float hh = h * 0.5f;

  if (name == sprite::Panel) {
    const float r = radius > 0 ? radius : std::max(8.0f, small * 0.06f);
    const float blur = std::max(12.0f, small * 0.06f);
    raster.Shadow(cx, cy + small * 0.02f + 4.0f, hw, hh, r, blur, shadow);
    raster.Box(cx, cy, hw, hh, r, Lighter(color, 0.05f), Darker(color, 0.06f));
    // A faint light along the top edge.
    raster.Box(cx, cy - hh + 1.0f, hw - r * 0.7f, 0.75f, 0.75f, WithAlpha(Lighter(color, 0.25f), 120),
               WithAlpha(Lighter(color, 0.25f), 120));
  } else if (name == sprite::Slot) {
    const float r = radius > 0 ? radius : std::max(6.0f, small * 0.2f);
    raster.Box(cx, cy, hw, hh, r, Darker(color, 0.22f), color);
    // Lowered by 1.5 and shortened by as much at each end, the inner box leaves 3 pixels of the
    // darker one along the top, one at each side and none at the bottom, which makes the slot look
    // hollow.
    raster.Box(cx, cy + 1.5f, hw - 1.0f, hh - 1.5f, std::max(0.0f, r - 1.0f), Darker(color, 0.08f), color);
  } else if (name == sprite::Clue) {
    const float r = radius > 0 ? radius : small * 0.14f;
    raster.Box(cx, cy, hw, hh, r, color, Darker(color, 0.14f));
    // A small diamond: the cell carries a clue, never a letter.
    raster.Diamond(cx, cy, small * 0.1f, WithAlpha(Lighter(color, 0.3f), color.A));
  } else {
    // Raised: a darker lip below the face gives depth; pressed, the face sinks onto it.
    const bool pill = name == sprite::Pill;
    float r = radius > 0 ? radius : small * (name == sprite::Tile ? 0.16f : 0.2f);
    // A pill's ends stay fully round, whatever radius was asked for.
    if (pill) r = small * 0.5f;
    // With a smaller side of 80 the lip is 6: the face loses 6 pixels of height and moves up 3, so
    // its top stays on the box's top and the lip fills the 6 pixels below. Pressed, the lip is
    // gone and the full-height face moves down 4. Disabled, the face lies flat in its box.
    const float lip = look.Pressed || look.Disabled ? 0.0f : std::max(3.0f, std::round(small * 0.075f));
    const float sink = look.Pressed ? std::max(2.0f, std::round(small * 0.05f)) : 0.0f;
    const float face_hh = hh - lip * 0.5f;
    const float face_cy = cy - lip * 0.5f + sink;
    // Tiles have no margin, so there is no room for a shadow around them.
    if (name != sprite::Tile)
      raster.Shadow(cx, cy + small * 0.04f, hw, hh, r, std::max(4.0f, small * 0.1f),
                    WithAlpha(shadow, 180));
    // Drawn before the face, which then hides all but its lower rim.
    if (lip > 0) raster.Box(cx, face_cy + lip, hw, face_hh, r, Darker(color, 0.3f), Darker(color, 0.34f));
    const Rgba top = look.Pressed ? Darker(color, 0.1f) : Lighter(color, 0.07f);
    const Rgba bottom = look.Pressed ? Darker(color, 0.14f) : Darker(color, 0.03f);
    raster.Box(cx, face_cy, hw, face_hh, r, top, bottom);
  }

  Picture picture;
  picture.Margin = margin;
  SDL_Surface* surface = raster.ToSurface();
  // A picture without a texture is still a valid result; Draw stores it and skips the copy.
  if (!surface) return picture;
  picture.Texture = SDL_CreateTextureFromSurface(Renderer, surface);
  SDL_FreeSurface(surface);
  if (picture.Texture) SDL_SetTextureBlendMode(picture.Texture, SDL_BLENDMODE_BLEND);
  return picture;
}

// The name is not checked here, so callers ask Knows first.
void SurfaceArt::Draw(std::string_view name, const Box& box, Rgba color, float radius,
                      const SpriteLook& look) {
  const int width = static_cast<int>(std::lround(box.HalfWidth * 2.0f));
  const int height = static_cast<int>(std::lround(box.HalfHeight * 2.0f));
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || color.A == 0) return;
  const std::string key = KeyOf(name, width, height, color, radius, look);
  auto found = Pictures.find(key);
  if (found == Pictures.end()) found = Pictures.emplace(key, Make(name, width, height, color, radius, look)).first;
  Picture& picture = found->second;
  picture.LastUsed = Frame;
  if (!picture.Texture) return;

  const float m = static_cast<float>(picture.Margin);
  SDL_FRect target{box.Center.X - width * 0.5f - m, box.Center.Y - height * 0.5f - m, width + 2 * m,
                   height + 2 * m};
  // Upright pictures snap to whole pixels so that each texel lands on one pixel and edges stay
  // sharp. A turned one is resampled anyway and keeps its exact position; it turns about its
  // middle, which the even margin keeps on the box's centre.
  if (box.Rotation == 0.0f) {
    target.x = std::round(target.x);
    target.y = std::round(target.y);
    SDL_RenderCopyF(Renderer, picture.Texture, nullptr, &target);
  } else {
    SDL_RenderCopyExF(Renderer, picture.Texture, nullptr, &target, box.Rotation, nullptr, SDL_FLIP_NONE);
  }
}

void SurfaceArt::EndFrame() {
  ++Frame;
  // Sweeps every 60th frame, or every frame once the cache is full, to avoid walking the whole map
  // each time.
  if (Frame % 60 != 0 && Pictures.size() < kMaxPictures) return;
  std::erase_if(Pictures, [&](const auto& item) {
    const bool stale = Frame - item.second.LastUsed > kKeepFrames;
    if (stale) SDL_DestroyTexture(item.second.Texture);
    return stale;
  });
}

}  // namespace zr
