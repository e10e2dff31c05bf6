#pragma once
// The game's two scenes, registered with the runtime; the game opens "Persistent" first.

#include "platform/headless/GameOptions.h"
#include "platform/runtime/Runtime.h"

namespace zr {

void RegisterGameScenes(Runtime& runtime, const GameOptions& options);

}  // namespace zr
