#include "platform/ui/Animator.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void Animator::Update() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect || PeriodSeconds <= 0.0) return;
  const double now = runtime().Time().Time;
  if (StartedAt < 0.0) StartedAt = now;
  const double phase = (now - StartedAt) / PeriodSeconds * 2.0 * std::numbers::pi;
  const float scale = 1.0f + Amplitude * static_cast<float>(std::sin(phase));
  rect->LocalScale = {scale, scale};
}

void Animator::OnDisable() {
  if (auto* rect = GetComponent<RectTransform>()) rect->LocalScale = {1.0f, 1.0f};
}

}  // namespace zr
