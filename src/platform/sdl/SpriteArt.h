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

// A sprite's picture as placed over a box: the texture (null when nothing is drawn: a box too
// small, too large or transparent) and the rectangle it covers, its margin for shadows
// included, turned by `Rotation` degrees about its centre.
struct PlacedSprite {
  bool Known = false;  // the book draws this name
  SDL_Texture* Texture = nullptr;
  float X = 0.0f;
  float Y = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
  float Rotation = 0.0f;
};

class SpriteArt {
 public:
  SpriteArt(SDL_Renderer* renderer, const SpriteBook& book) : Renderer(renderer), Book(book) {}
  ~SpriteArt();
  SpriteArt(const SpriteArt&) = delete;
  SpriteArt& operator=(const SpriteArt&) = delete;

  // Draws the named sprite over the box in that colour; false for a name it does not know.
  // `radius` is the image's corner radius in pixels (0: the surface's own).
  bool Draw(std::string_view name, const Box& box, Rgba color, float radius, SpriteLook look) {
    const PlacedSprite placed = Place(name, box, color, radius, look);
    Copy(placed);
    return placed.Known;
  }
  // The picture for the sprite over the box, made if needed; valid until EndFrame.
  PlacedSprite Place(std::string_view name, const Box& box, Rgba color, float radius,
                     SpriteLook look);
  void Copy(const PlacedSprite& placed);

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
  std::string Key;  // reused between lookups
  unsigned long Frame = 0;
};

}  // namespace zr
