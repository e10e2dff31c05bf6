/*
 * Eases a rectangle's scale once per frame in a task of a Tween component, found or added on the
 * rectangle's object. Active and Running describe that task, so a new Scale can stop the old one
 * first.
 */
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace zr {

float EaseFraction(Ease ease, float r) {
  r = std::clamp(r, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return r;
    case Ease::Spring: {
      float rest = 1.0f - r;
      float swing = std::sin(r * std::numbers::pi_v<float> * (0.2f + 2.5f * r * r * r));
      // At r = 0.5 swing is about 0.72, giving (0.72 * 0.218 + 0.5) * 1.6, about 1.05. At r = 1
      // rest is 0, which leaves exactly 1.
      return (swing * std::pow(rest, 2.2f) + r) * (1.0f + 1.2f * rest);
    }
  }
  return r;
}

void Tween::Scale(RectTransform& rect, Vec2 to, double seconds, Ease ease) {
  GameObject& object = rect.gameObject();
  Tween* tween = object.GetComponent<Tween>();
  if (!tween) tween = &object.AddComponent<Tween>();
  if (tween->Active) tween->StopTask(tween->Running);
  tween->Active = false;
  if (!tween->IsLive()) {
    rect.LocalScale = to;
    return;
  }
  // Set before StartTask, because Run may finish inside that call and clear it.
  tween->Active = true;
  TaskId id = tween->StartTask(tween->Run(&rect, rect.LocalScale, to, seconds, ease));
  tween->Running = tween->Active ? id : 0;  // a zero-length tween has ended already
}

Task Tween::Run(RectTransform* rect, Vec2 from, Vec2 to, double seconds, Ease ease) {
  double start = runtime().Time().Time;
  for (;;) {
    double elapsed = runtime().Time().Time - start;
    if (seconds <= 0.0 || elapsed + 1e-9 >= seconds) break;
    float e = EaseFraction(ease, static_cast<float>(elapsed / seconds));
    rect->LocalScale = from + (to - from) * e;
    co_await WaitForNextFrame();
  }
  rect->LocalScale = to;
  Active = false;
}

}  // namespace zr
