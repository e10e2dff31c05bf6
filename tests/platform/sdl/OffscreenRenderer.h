#pragma once
// An SDL renderer drawing into a texture of a fixed size on the offscreen video driver,
// for tests that read pixels back.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "scenes/Palette.h"

namespace zr::test {

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height) : Width(width), Height(height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL stack for a software renderer
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    Window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (Window) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    if (Renderer)
      Frame = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                height);
    if (Frame) SDL_SetRenderTarget(Renderer, Frame);
  }
  ~OffscreenRenderer() {
    if (Frame) SDL_DestroyTexture(Frame);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ready() const { return Frame != nullptr; }
  SDL_Renderer* Get() const { return Renderer; }

  Rgba Pixel(int x, int y) const {
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(Renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
  }

  const int Width;
  const int Height;

 private:
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Frame = nullptr;
};

inline void PrintTo(const Rgba& c, std::ostream* out) {
  *out << "rgba(" << int(c.R) << "," << int(c.G) << "," << int(c.B) << "," << int(c.A) << ")";
}

// Colours within a few steps of each other on every channel (smooth edges, rounding).
inline bool Near(Rgba a, Rgba b, int tolerance = 6) {
  auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.R, b.R) && close(a.G, b.G) && close(a.B, b.B);
}

}  // namespace zr::test
