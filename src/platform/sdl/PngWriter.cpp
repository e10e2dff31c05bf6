#include "platform/sdl/PngWriter.h"

#include <SDL2/SDL.h>

#include <memory>

#include "platform/storage/Files.h"
#include "platform/ui/ImageLibrary.h"

namespace zr {
namespace {

// Keeps fwrite's contract: the answer counts items, not bytes, and a smaller number would tell the
// encoder that the write failed.
size_t AppendToString(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(ops->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}
int CloseStringOps(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

}  // namespace

Result<std::string> EncodePng(SDL_Surface* surface) {
  if (!surface) return Error{"no picture to encode"};
  Result<const ImageLibrary*> image = LoadImageLibrary();
  if (!image) return Error{"PNG encoding failed: " + image.ErrorMessage()};
  std::string png;
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return Error{std::string("PNG encoding failed: ") + SDL_GetError()};
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = [](SDL_RWops*) -> Sint64 { return -1; };
  ops->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  ops->write = AppendToString;
  ops->close = CloseStringOps;
  ops->hidden.unknown.data1 = &png;
  if (image.Value()->SavePngRw(surface, ops, 1) != 0)
    return Error{std::string("PNG encoding failed: ") + SDL_GetError()};
  return png;
}

Status SaveRenderTargetPng(SDL_Renderer* renderer, const std::string& path) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
    return Error{std::string("screenshot failed: ") + SDL_GetError()};
  // A texture target has its own size: with a capture factor of 2 it is twice the window's, and
  // the output size would cut the picture short.
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface) return Error{std::string("screenshot failed: ") + SDL_GetError()};
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                           surface->pitch) != 0)
    return Error{std::string("screenshot failed: ") + SDL_GetError()};
  auto png = EncodePng(surface.get());
  if (!png) return Error{png.ErrorMessage()};
  return ReplaceFile(path, png.Value());
}

}  // namespace zr
