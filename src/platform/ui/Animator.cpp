/*
 * Swings the scale of the object's rectangle along a sine, one step a frame, and puts it back to 1
 * on disable.
 */
#include "platform/ui/Animator.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace zr {

Task Animator::Pulse() {
  const double start = runtime().Time().Time;
  for (;;) {
    auto* rect = GetComponent<RectTransform>();
    if (rect && PeriodSeconds > 0.0) {
      // Counted from the task's start, so the swing begins at scale 1; a quarter period later it
      // peaks at 1 + Amplitude.
      const double phase = (runtime().Time().Time - start) / PeriodSeconds * 2.0 * std::numbers::pi;
      const float scale = 1.0f + Amplitude * static_cast<float>(std::sin(phase));
      rect->LocalScale = {scale, scale};
    }
    co_await WaitForNextFrame();
  }
}

void Animator::OnDisable() {
  if (auto* rect = GetComponent<RectTransform>()) rect->LocalScale = {1.0f, 1.0f};
}

}  // namespace zr
