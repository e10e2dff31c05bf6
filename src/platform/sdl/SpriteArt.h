#pragma once
// Pictures of the sprites drawn by code (a SpriteBook the program hands over). Each is drawn
// once per size, colour and state on the processor (platform/ui/Raster.h), with exact smooth
// edges, soft shadows and fall-offs, and kept as a texture: a frame only copies pictures, so a
// board of 144 cells costs 144 copies on every renderer alike. Pictures unused for a few
// seconds are dropped.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/Painter.h"
#include "platform/ui/SpriteBook.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zr {

class SpriteArt {
 public:
  SpriteArt(SDL_Renderer* renderer, const SpriteBook& book) : Renderer(renderer), Book(book) {}
  ~SpriteArt();
  SpriteArt(const SpriteArt&) = delete;
  SpriteArt& operator=(const SpriteArt&) = delete;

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
  Picture Make(const SpriteDrawing& drawing, const SpriteRequest& request);

  SDL_Renderer* Renderer;
  const SpriteBook& Book;
  std::unordered_map<std::string, Picture> Pictures;
  unsigned long Frame = 0;
};

}  // namespace zr
