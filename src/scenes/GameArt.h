#pragma once
// The game's look as the renderer needs it: its surfaces (panels, tiles, keys, buttons...) and
// line icons drawn by code under the sprite names of scenes/Palette.h, and the renderer's own
// colours. The program hands both to whichever backend draws.

#include "platform/ui/RenderStyle.h"
#include "platform/ui/SpriteBook.h"

namespace zr {

void AddGameSprites(SpriteBook& book);
// The book with every game sprite, made once.
const SpriteBook& GameSprites();
RenderStyle GameRenderStyle();

}  // namespace zr
