/*
 * Each frame first applies the finger's drag, then measures the board against its area and moves
 * it back by whatever it overshot. Both steps go through Move, which turns a shift in screen units
 * into the parent's units. Because the correction runs even without a drag, it also catches a
 * board whose scale has changed.
 */
#include "share/BoardPan.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "shell/Demarage.h"

namespace zr {
namespace {

float ShiftAlong(float start, float length, float area_start, float area_length) {
  // This branch also keeps the clamp below valid, as its low limit must not exceed its high one.
  // For a length of 300 in an area from 0 to 200 the start may lie from -100 to 0: a start of 20
  // gives a shift of -20.
  if (length <= area_length) return (area_start + (area_length - length) * 0.5f) - start;
  return std::clamp(start, area_start + area_length - length, area_start) - start;
}

}  // namespace

Vec2 BoardPan::ShiftInside(const Rect& board, const Rect& area) {
  return {ShiftAlong(board.X, board.Width, area.X, area.Width),
          ShiftAlong(board.Y, board.Height, area.Y, area.Height)};
}

void BoardPan::Start() {
  rt = GetComponent<RectTransform>();
}

void BoardPan::Update() {
  if (!rt || !Area) return;
  Drag();
  Move(ShiftInside(rt->WorldRect(), Area->WorldRect()));
}

void BoardPan::Drag() {
  const PointerInput* input = runtime().services().Input;
  if (!input) return;
  const TouchState& touches = input->Touches();
  if (touches.Count() != 1) {
    Finger = -1;
    return;
  }
  const Touch& touch = touches.Get(0);
  if (touch.Began) {
    // Taking off the delta gives the point where the finger came down, even if it has already
    // moved in this frame.
    const Vec2 down = input->Screen().ToLayout(touch.Position - touch.Delta);
    Finger = Area->WorldRect().Contains(down) ? touch.Id : -1;
  }
  if (Finger == touch.Id && Demarage::MouveIt) Move(touch.Delta * (1.0f / input->Screen().Scale));
  if (touch.Ended) Finger = -1;
}

void BoardPan::Move(Vec2 screen_shift) {
  // Rounding leaves a board that fits a hair off centre: not worth a move.
  if (std::abs(screen_shift.X) < 1e-3f && std::abs(screen_shift.Y) < 1e-3f) return;
  // The position is in the parent's units, before the parent's scale.
  Vec2 parent_scale{1, 1};
  // Under a parent scaled by 2, a screen shift of 10 is 5 in the position's units.
  if (const RectTransform* parent = rt->ParentRect()) parent_scale = parent->WorldScale();
  if (parent_scale.X == 0 || parent_scale.Y == 0) return;
  rt->AnchoredPosition =
      rt->AnchoredPosition + Vec2{screen_shift.X / parent_scale.X, screen_shift.Y / parent_scale.Y};
}

}  // namespace zr
