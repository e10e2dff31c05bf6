#pragma once
// The sprites the game draws itself (names in scenes/Palette.h): surfaces such as tiles,
// keys and panels, and line icons. Each is drawn once per size, colour and state on the
// processor (platform/sdl/Raster.h), with exact smooth edges, soft shadows and fall-offs,
// and kept as a texture: a frame only copies pictures, so a board of 144 cells costs 144
// copies on every renderer alike. Pictures unused for a few seconds are dropped.

#include "platform/sdl/Painter.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace zr {

class Raster;

struct SpriteLook {
  bool Pressed = false;   // held down: surfaces sink, lips vanish
  bool Disabled = false;  // not pressable: flat (the caller greys the colour)
};

class SpriteArt {
 public:
  explicit SpriteArt(SDL_Renderer* renderer) : Renderer(renderer) {}
  ~SpriteArt();
  SpriteArt(const SpriteArt&) = delete;
  SpriteArt& operator=(const SpriteArt&) = delete;

  static bool Knows(std::string_view name);
  // How far above the box's middle the face of a raised surface sits (over its lip), in
  // pixels: what lies on the surface is centred on the face.
  static float FaceLift(std::string_view name, float width, float height, SpriteLook look);
  // Draws the named sprite over the box in that colour; false for a name it does not know.
  // `radius` is the image's corner radius in pixels (0: the surface's own).
  bool Draw(std::string_view name, const Box& box, Rgba color, float radius, SpriteLook look);

  // Call once per presented frame.
  void EndFrame();
  std::size_t CachedCount() const { return Pictures.size(); }

 private:
  struct Picture {
    SDL_Texture* Texture = nullptr;
    int Margin = 0;  // pixels around the box (shadows)
    unsigned long LastUsed = 0;
  };
  Picture Make(std::string_view name, int width, int height, Rgba color, float radius,
               SpriteLook look);

  SDL_Renderer* Renderer;
  std::unordered_map<std::string, Picture> Pictures;
  unsigned long Frame = 0;
};

// Shades keep the hue, so one palette colour gives a whole tile.
Rgba Darker(Rgba color, float amount);   // amount 0..1 toward black
Rgba Lighter(Rgba color, float amount);  // amount 0..1 toward white
Rgba WithAlpha(Rgba color, std::uint8_t alpha);

}  // namespace zr
