#pragma once
// The surfaces of the look (panels, tiles, keys, buttons, pills, slots, clue cells) are
// drawn once per size, colour and state into a picture of their own, on the processor, with
// exact smooth edges, soft shadows and fall-offs, and kept as textures. A frame then only
// copies them: a board of 144 cells costs 144 copies, on every renderer alike.

#include "platform/sdl/Painter.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace zr {

struct SpriteLook;

class SurfaceArt {
 public:
  explicit SurfaceArt(SDL_Renderer* renderer) : Renderer(renderer) {}
  ~SurfaceArt();
  SurfaceArt(const SurfaceArt&) = delete;
  SurfaceArt& operator=(const SurfaceArt&) = delete;

  static bool Knows(std::string_view name);
  // Draws the named surface over the box (radius 0: the surface's own corner radius).
  void Draw(std::string_view name, const Box& box, Rgba color, float radius, const SpriteLook& look);

  // Call once per presented frame: pictures unused for a few seconds are dropped.
  void EndFrame();
  std::size_t CachedCount() const { return Pictures.size(); }

 private:
  struct Picture {
    SDL_Texture* Texture = nullptr;
    int Margin = 0;  // pixels around the box (shadows)
    unsigned long LastUsed = 0;
  };
  Picture Make(std::string_view name, int width, int height, Rgba color, float radius,
               const SpriteLook& look);

  SDL_Renderer* Renderer;
  std::unordered_map<std::string, Picture> Pictures;
  unsigned long Frame = 0;
};

}  // namespace zr
