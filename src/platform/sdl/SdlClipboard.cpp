/*
 * Puts text on the system clipboard through SDL and passes back SDL's reason on failure.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

namespace zr {

Status SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    return Error{std::string("clipboard not set: ") + SDL_GetError()};
  return Success();
}

}  // namespace zr
