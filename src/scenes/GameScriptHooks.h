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

// A physical key's letter whose on-screen key is hidden: while a selection is being presented
// it is kept for that word's slots (the keyboard opens with them), else it is dropped.
void TypeWithKeyboardHidden(Runtime& runtime, std::string_view letter);

// The dump line: scene, mode, index, grids, score, fill, solution, question, answer, slots,
// selected, shown, hint, sound, clicks_left, connected, old_last, new_last, cells (each cell's
// rectangle in window pixels), grid_label. `shown` lists the
// active objects among the Game scene's panels and the extra panel names given.
std::string DumpGameState(const Runtime& runtime);

}  // namespace zr
