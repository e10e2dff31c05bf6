/*
 * Draws named sprites from textures that are rendered at first use and reused while their key
 * stays the same. Draw finds the name in the book, rounds the box to whole pixels, fetches the
 * picture or has Make render it, stamps it with the current frame and copies it out. EndFrame
 * advances that frame count and destroys pictures left unstamped too long. The renderer and the
 * book are borrowed and must outlive this object.
 */
#include "platform/sdl/SpriteArt.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Raster.h"

namespace zr {
namespace {

constexpr unsigned long kKeepFrames = 180;  // about three seconds at 60 frames a second
constexpr std::size_t kMaxPictures = 800;
constexpr int kMaxSide = 4096;

// Whatever changes the picture must be in the key. The radius counts in quarter pixels, so 2.5 and
// 2.6 both give 10 and share one picture.
std::string KeyOf(std::string_view name, int width, int height, Rgba color, float radius,
                  SpriteLook look) {
  std::string key(name);
  key += '|' + std::to_string(width) + 'x' + std::to_string(height) + '|' +
         std::to_string(color.R) + ',' + std::to_string(color.G) + ',' + std::to_string(color.B) +
         ',' + std::to_string(color.A) + '|' + std::to_string(std::lround(radius * 4.0f)) +
         (look.Pressed ? "p" : "") + (look.Disabled ? "d" : "");
  return key;
}

}  // namespace

SpriteArt::~SpriteArt() {
  for (auto& [key, picture] : Pictures) SDL_DestroyTexture(picture.Texture);
}

SpriteArt::Picture SpriteArt::Make(const SpriteDrawing& drawing, const SpriteRequest& request) {
  const int margin = std::max(1, drawing.Margin ? drawing.Margin(request) : 1);
  Raster picture(request.Width + 2 * margin, request.Height + 2 * margin);
  if (drawing.Draw) drawing.Draw(picture, margin, request);
  Picture made;
  made.Margin = margin;
  std::vector<std::uint32_t> argb = picture.ToArgb();
  // The surface reads argb's memory without copying it, so it is freed before the vector goes.
  SDL_Surface* pixels =
      SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), picture.Width(), picture.Height(), 32,
                                         picture.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!pixels) return made;
  made.Texture = SDL_CreateTextureFromSurface(Renderer, pixels);
  SDL_FreeSurface(pixels);
  if (made.Texture) SDL_SetTextureBlendMode(made.Texture, SDL_BLENDMODE_BLEND);
  return made;
}

bool SpriteArt::Draw(std::string_view name, const Box& box, Rgba color, float radius,
                     SpriteLook look) {
  const SpriteDrawing* drawing = Book.Find(name);
  if (!drawing) return false;
  const int width = static_cast<int>(std::lround(box.HalfWidth * 2.0f));
  const int height = static_cast<int>(std::lround(box.HalfHeight * 2.0f));
  // The name is known, so the answer is true even when the size or alpha leaves nothing to draw.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || color.A == 0)
    return true;
  const std::string key = KeyOf(name, width, height, color, radius, look);
  auto found = Pictures.find(key);
  if (found == Pictures.end())
    found = Pictures.emplace(key, Make(*drawing, {width, height, color, radius, look})).first;
  Picture& picture = found->second;
  picture.LastUsed = Frame;
  if (!picture.Texture) return true;

  const float m = static_cast<float>(picture.Margin);
  // A 40 by 40 box centred on (100, 100) with margin 5 lands at (75, 75) and is 50 wide.
  SDL_FRect target{box.Center.X - width * 0.5f - m, box.Center.Y - height * 0.5f - m, width + 2 * m,
                   height + 2 * m};
  if (box.Rotation == 0.0f) {
    target.x = std::round(target.x);
    target.y = std::round(target.y);
    SDL_RenderCopyF(Renderer, picture.Texture, nullptr, &target);
  } else {
    SDL_RenderCopyExF(Renderer, picture.Texture, nullptr, &target, box.Rotation, nullptr,
                      SDL_FLIP_NONE);
  }
  return true;
}

void SpriteArt::EndFrame() {
  ++Frame;
  if (Frame % 60 != 0 && Pictures.size() < kMaxPictures) return;
  // A picture last used in frame 100 survives the sweep at 240 and goes at 300. Reaching
  // kMaxPictures only makes the sweep run every frame; pictures in recent use stay.
  std::erase_if(Pictures, [&](const auto& item) {
    const bool stale = Frame - item.second.LastUsed > kKeepFrames;
    if (stale) SDL_DestroyTexture(item.second.Texture);
    return stale;
  });
}

}  // namespace zr
