/*
 * Keeps the zoom in its own pair of scale fields and writes them to the rectangle after each step.
 * Wheel, keys and fingers all end in Grow or Shrink, which test the bound, change both axes and
 * write the result. Start finds the rectangle and sets the fields from the reference; until then
 * steps and resets do nothing.
 */
#include "share/PanZoom.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

namespace zr {
namespace {

float Length(Vec2 v) {
  return std::sqrt(v.X * v.X + v.Y * v.Y);
}

}  // namespace

std::span<const Operation> PanZoom::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(PanZoom, ZoomIn),
      ZR_OPERATION(PanZoom, ZoomOut),
      ZR_OPERATION(PanZoom, ResetZoom),
  };
  return kOperations;
}

void PanZoom::Start() {
  rt = GetComponent<RectTransform>();
  ResetZoom();
}

void PanZoom::ResetZoom() {
  if (!rt) return;
  // Without a reference rectangle the start scale is 1 on both axes.
  const Vec2 start = ParentLocalScale ? ParentLocalScale->LocalScale : Vec2{1, 1};
  rt->LocalScale = start;
  OldLocalScalX = rt->LocalScale.X;
  OldLocalScalY = rt->LocalScale.Y;
}

float PanZoom::LowerBound() const {
  const float reference = ParentLocalScale ? ParentLocalScale->LocalScale.X : 1.0f;
  return reference / kLowerShare;
}

void PanZoom::WriteScale() {
  // The fields are the master copy: a scale set on the rectangle by other code is overwritten at
  // the next step, unless ResetZoom comes first.
  if (rt) rt->LocalScale = {OldLocalScalX, OldLocalScalY};
}

void PanZoom::Grow(float step) {
  // With a step of 0.1, a scale of 1.45 still passes and ends at 1.55; the next step is then
  // refused.
  if (OldLocalScalX < kUpperBound) {
    OldLocalScalX += step;
    OldLocalScalY += step;
  }
  WriteScale();
}

void PanZoom::Shrink(float step) {
  if (OldLocalScalX > LowerBound()) {
    OldLocalScalX -= step;
    OldLocalScalY -= step;
  }
  WriteScale();
}

void PanZoom::ZoomBy(float step) {
  if (!rt) return;
  if (step > 0) Grow(step);
  if (step < 0) Shrink(-step);
}

void PanZoom::ZoomByWheel(const PointerInput& input) {
  for (const WheelStep& wheel : input.Wheels()) {
    if (!wheel.Ctrl || wheel.Steps == 0) continue;
    // With no reference rectangle set, the wheel zooms wherever the pointer is.
    if (ParentLocalScale &&
        !ParentLocalScale->WorldRect().Contains(input.Screen().ToLayout(wheel.Position)))
      continue;
    // One step per notch, each under the bounds.
    const int notches = std::max(1, static_cast<int>(std::lround(std::abs(wheel.Steps))));
    for (int i = 0; i < notches; ++i) ZoomBy(wheel.Steps > 0 ? kDesktopStep : -kDesktopStep);
  }
}

void PanZoom::Update() {
  const PointerInput* input = runtime().services().Input;
  if (!input || !rt) return;
  ZoomByWheel(*input);
  const TouchState& touches = input->Touches();
  if (touches.Count() != 2) return;
  log::Info("2 Fingers");
  const Touch& first = touches.Get(0);
  const Touch& second = touches.Get(1);
  firstTouchPrevPos = first.Position - first.Delta;
  secondTouchPrevPos = second.Position - second.Delta;
  touchesPrevPosDiffirence = Length(firstTouchPrevPos - secondTouchPrevPos);
  touchesCurPosDifference = Length(first.Position - second.Position);
  // The fingers' motion relative to each other, not the change of their distance.
  zoomModifier = Length(first.Delta - second.Delta) * zoomModifierSpeed;
  // Fingers moving 10 apart each, in opposite directions, give 20 * 0.001 = 0.02. If their
  // distance stays the same, as when both slide in parallel, neither line applies.
  if (touchesPrevPosDiffirence > touchesCurPosDifference) Shrink(zoomModifier);
  if (touchesPrevPosDiffirence < touchesCurPosDifference) Grow(zoomModifier);
}

}  // namespace zr
