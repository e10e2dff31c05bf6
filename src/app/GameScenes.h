#pragma once
// The game's two scenes, registered with the runtime; the game opens "Persistent" first.
// The same for every backend: the window, the headless runs and a phone.

#include "app/GameSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/AssetFolder.h"

namespace zr {

class GameServices;
struct AdSettings;

void RegisterGameScenes(Runtime& runtime, const GameSettings& settings, const AssetFolder& assets,
                        const AdSettings& ads);
// Connects the ads and the sign-in services, registers the scenes and opens the first one.
void StartGame(Runtime& runtime, GameServices& services, const GameSettings& settings);

}  // namespace zr
