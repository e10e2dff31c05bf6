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

template <class T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Into a buffer kept between lookups: a frame looks up every sprite on screen.
void KeyOf(std::string& key, std::string_view name, int width, int height, Rgba color, float radius,
           SpriteLook look) {
  key.assign(name);
  key.push_back('\0');
  Append(key, width);
  Append(key, height);
  Append(key, color);
  Append(key, std::lround(radius * 4.0f));
  key.push_back(static_cast<char>((look.Pressed ? 1 : 0) | (look.Disabled ? 2 : 0)));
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

PlacedSprite SpriteArt::Place(std::string_view name, const Box& box, Rgba color, float radius,
                              SpriteLook look) {
  PlacedSprite placed;
  const SpriteDrawing* drawing = Book.Find(name);
  if (!drawing) return placed;
  placed.Known = true;
  const int width = static_cast<int>(std::lround(box.HalfWidth * 2.0f));
  const int height = static_cast<int>(std::lround(box.HalfHeight * 2.0f));
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || color.A == 0)
    return placed;
  KeyOf(Key, name, width, height, color, radius, look);
  auto found = Pictures.find(Key);
  if (found == Pictures.end())
    found = Pictures.emplace(Key, Make(*drawing, {width, height, color, radius, look})).first;
  Picture& picture = found->second;
  picture.LastUsed = Frame;
  if (!picture.Texture) return placed;

  const float m = static_cast<float>(picture.Margin);
  placed.Texture = picture.Texture;
  placed.X = box.Center.X - width * 0.5f - m;
  placed.Y = box.Center.Y - height * 0.5f - m;
  placed.Width = width + 2 * m;
  placed.Height = height + 2 * m;
  placed.Rotation = box.Rotation;
  if (box.Rotation == 0.0f) {
    placed.X = std::round(placed.X);
    placed.Y = std::round(placed.Y);
  }
  return placed;
}

void SpriteArt::Copy(const PlacedSprite& placed) {
  if (!placed.Texture) return;
  const SDL_FRect target{placed.X, placed.Y, placed.Width, placed.Height};
  if (placed.Rotation == 0.0f)
    SDL_RenderCopyF(Renderer, placed.Texture, nullptr, &target);
  else
    SDL_RenderCopyExF(Renderer, placed.Texture, nullptr, &target, placed.Rotation, nullptr,
                      SDL_FLIP_NONE);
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
