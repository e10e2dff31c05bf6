#pragma once
// Drawing on an SDL renderer, for what changes every frame: rounded rectangles (any size,
// scale and rotation) with smooth edges and vertical colour fall-offs, soft shadows, and
// tinted textures. Smooth edges come from small alpha masks made once per corner radius and
// mapped one texel to one pixel, so they look the same on the software renderer (headless)
// and on an accelerated one (the window). The look's sprites are pictures (SpriteArt.h).

#include <map>
#include <utility>

#include "platform/ui/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zr {

struct PointF {
  float X = 0.0f;
  float Y = 0.0f;
};

// A rectangle on screen in pixels: its centre, half its size, and a rotation (degrees,
// clockwise on screen) about its centre.
struct Box {
  PointF Center;
  float HalfWidth = 0.0f;
  float HalfHeight = 0.0f;
  float Rotation = 0.0f;

  static Box FromEdges(float left, float top, float width, float height) {
    return {{left + width * 0.5f, top + height * 0.5f}, width * 0.5f, height * 0.5f, 0.0f};
  }
  Box Inset(float by) const {
    return {Center, HalfWidth > by ? HalfWidth - by : 0.0f,
            HalfHeight > by ? HalfHeight - by : 0.0f, Rotation};
  }
  Box Moved(float dx, float dy) const {
    return {{Center.X + dx, Center.Y + dy}, HalfWidth, HalfHeight, Rotation};
  }
};

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : Renderer(renderer) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  SDL_Renderer* Target() const { return Renderer; }

  void Clear(Rgba color);
  // Sets the pixels of a rectangle to the colour (clipped, unlike Clear).
  void Fill(int x, int y, int width, int height, Rgba color);
  // Whether RoundedBox(box, 0, top, bottom) sets every pixel of a frame of that size, so that
  // nothing below it shows.
  static bool CoversFrame(const Box& box, Rgba top, Rgba bottom, int width, int height);
  // Colour `top` at the top edge falling evenly to `bottom` at the bottom edge.
  void RoundedBox(const Box& box, float radius, Rgba top, Rgba bottom);
  void RoundedBox(const Box& box, float radius, Rgba color) {
    RoundedBox(box, radius, color, color);
  }
  // A soft shadow the shape of a rounded box, `blur` pixels wide at its edge.
  void Shadow(const Box& box, float radius, float blur, Rgba color);
  // Draws the whole texture over the box, tinted.
  void Texture(SDL_Texture* texture, const Box& box, Rgba tint);

 private:
  // A disc mask: `radius` pixels of solid inside, then `feather` pixels of smooth fall-off.
  SDL_Texture* DiscMask(int radius, int feather);
  void NineSlice(SDL_Texture* mask, float mask_corner, const Box& box, float corner, Rgba top,
                 Rgba bottom);
  void UprightSlices(SDL_Texture* mask, int mask_corner, float x0, float y0, float x1, float y1,
                     float corner, Rgba top, Rgba bottom);
  void Quad(const Box& box, Rgba top, Rgba bottom);

  SDL_Renderer* Renderer;
  std::map<std::pair<int, int>, SDL_Texture*> Masks;
};

}  // namespace zr
