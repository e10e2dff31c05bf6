#include "scenes/TapAway.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/TouchBinder.h"

namespace zr {

void TapAwayCloses(GameObject& backdrop, GameObject& card, std::function<void()> close) {
  backdrop.AddComponent<TouchBinder>().BindFunction(TouchEvent::Down, std::move(close));
  // A press goes to the nearest handler above what it hits: the card's own, which does
  // nothing, keeps a press on the card from closing it.
  if (!card.GetComponent<TouchBinder>()) card.AddComponent<TouchBinder>();
}

}  // namespace zr
