#pragma once
// A modal card over a dimmed backdrop that a tap beside the card closes, as a player expects
// of a panel that only informs or asks.

#include <functional>

namespace zr {

class GameObject;

// A press on `backdrop` outside `card` runs `close`; presses on the card stay on it (its
// buttons still work, the rest of it does nothing).
void TapAwayCloses(GameObject& backdrop, GameObject& card, std::function<void()> close);

}  // namespace zr
