#pragma once
// Sprites drawn by code instead of loaded from files: the game registers a draw function
// per sprite name, a backend draws each once per size, colour and state into a Raster and
// keeps the picture. The backend knows the names only through this book.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Color.h"
#include "platform/ui/Raster.h"

namespace zr {

struct SpriteLook {
  bool Pressed = false;   // held down: surfaces sink, lips vanish
  bool Disabled = false;  // not pressable: flat (the caller greys the colour)
};

// One picture to draw: the box's size in pixels, its colour, its corner radius in pixels
// (0: the sprite's own) and its state.
struct SpriteRequest {
  int Width = 0;
  int Height = 0;
  Rgba Tint;
  float Radius = 0.0f;
  SpriteLook Look;
};

struct SpriteDrawing {
  // Pixels around the box the picture needs (shadows); at least 1 for smooth edges.
  std::function<int(const SpriteRequest&)> Margin;
  // Draws over the picture, whose box lies `margin` pixels in from its edges.
  std::function<void(Raster& picture, int margin, const SpriteRequest&)> Draw;
  // How far above the box's middle the face of a raised surface sits, in pixels: what lies
  // on the surface is centred on the face. Empty: flat.
  std::function<float(float width, float height, SpriteLook look)> FaceLift;
};

class SpriteBook {
 public:
  void Add(std::string name, SpriteDrawing drawing) {
    Drawings[std::move(name)] = std::move(drawing);
  }
  // Null for a name nobody registered.
  const SpriteDrawing* Find(std::string_view name) const {
    auto found = Drawings.find(std::string(name));
    return found == Drawings.end() ? nullptr : &found->second;
  }
  float FaceLift(std::string_view name, float width, float height, SpriteLook look) const {
    const SpriteDrawing* drawing = Find(name);
    return drawing && drawing->FaceLift ? drawing->FaceLift(width, height, look) : 0.0f;
  }

 private:
  std::unordered_map<std::string, SpriteDrawing> Drawings;
};

}  // namespace zr
