#pragma once
// How the script driver reaches the "Game" scene: board cells by index, whether the selection
// has settled, the key for a character, the delete key, and the dump of the game's state.
// Every hook looks the scene's objects up when it is called, so it follows scene loads.

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/ScriptHooks.h"

namespace zr {

class Runtime;

ScriptHooks MakeGameScriptHooks(Runtime& runtime);

// The dump line: scene, mode, index, grids, score, fill, solution, question, answer, slots,
// selected, shown, hint, sound, clicks_left, connected, old_last, new_last. `shown` lists the
// active objects among the Game scene's panels and the extra panel names given.
std::string DumpGameState(const Runtime& runtime);

}  // namespace zr
