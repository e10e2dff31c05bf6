#pragma once
// Scales a RectTransform to a value over a duration with an easing curve. The tween runs as a
// task of a Tween component on the rectangle's own object, in scaled game time: it stops when
// that object is deactivated or destroyed, and a new scale tween of the same rectangle
// replaces the running one. On an inactive object the scale is set to its end value at once.

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class RectTransform;

enum class Ease {
  Linear,
  // Overshoots to about 1.084 near 0.58, dips to about 0.97 near 0.8, ends at exactly 1.
  Spring,
};

// The eased fraction at r in [0, 1] (clamped).
float EaseFraction(Ease ease, float r);

class Tween : public ComponentOf<Tween> {
 public:
  static constexpr std::string_view kClassName = "Tween";
  Tween() = default;
  Tween(const Tween& other) : ComponentOf(other) {}  // a clone runs no tween

  // Starts (or restarts) the scale tween of that rectangle, from its current scale.
  static void Scale(RectTransform& rect, Vec2 to, double seconds, Ease ease);
  bool IsRunning() const { return Active; }

  void OnDisable() override { Active = false; }  // the runtime has stopped its task

 private:
  Task Run(RectTransform* rect, Vec2 from, Vec2 to, double seconds, Ease ease);
  TaskId Running = 0;
  bool Active = false;
};

}  // namespace zr
