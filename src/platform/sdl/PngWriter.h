#pragma once
// Frames to PNG files. The encoding happens in memory and the file is replaced atomically,
// like every file the game writes.

#include <string>

#include "platform/Result.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace zr {

Result<std::string> EncodePng(SDL_Surface* surface);

// Reads back the renderer's current target (all of it) and writes it to path.
Status SaveRenderTargetPng(SDL_Renderer* renderer, const std::string& path);

}  // namespace zr
