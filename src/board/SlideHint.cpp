/*
 * Counts taps up to a limit, shows the object on each and hides it once its deadline passes.
 */
#include "board/SlideHint.h"

#include "platform/runtime/Runtime.h"

namespace zr {

void SlideHint::Tapped() {
  if (Shown >= kTimesShown) return;
  ++Shown;
  HideAt = runtime().Time().Time + kSeconds;
  gameObject().SetActive(true);
}

void SlideHint::Update() {
  if (runtime().Time().Time >= HideAt) gameObject().SetActive(false);
}

}  // namespace zr
