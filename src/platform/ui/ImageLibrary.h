#pragma once
// SDL2_image, loaded when the first picture is decoded or written instead of at start: its
// TIFF, WebP and JBIG decoders come with it, and the menu shows none. Loaded by the soname of
// its runtime package and never unloaded.

#include <SDL2/SDL_image.h>

#include "platform/Result.h"

namespace zr {

// The functions the game calls, each with the type of its SDL2_image namesake. Their errors
// are read with SDL_GetError.
struct ImageLibrary {
  decltype(&IMG_Load_RW) LoadRw;
  decltype(&IMG_SavePNG_RW) SavePngRw;
};

// Loads the library of that soname; why not, naming it, when it is missing or lacks a
// function.
Result<ImageLibrary> OpenImageLibrary(const char* soname);

// libSDL2_image-2.0.so.0, loaded on the first call; later calls return the same. When it is
// missing, every call gives the same error, which is logged once. Main thread only.
Result<const ImageLibrary*> LoadImageLibrary();

}  // namespace zr
