#pragma once
// Zooms the board with two fingers. Sits on the board's rectangle; every frame in which
// exactly two fingers touch the screen it grows (fingers apart) or shrinks (fingers closer)
// the rectangle's scale by the fingers' relative motion times the zoom speed. The scale stays
// below 1.5 and above the reference rectangle's scale divided by 1.5, each bound tested on the
// horizontal scale before the step, so the last step is taken whole. Both axes move by the
// same amount: a difference between them stays.
//
// The desktop zooms the same scale, under the same bounds: Ctrl and the mouse wheel over the
// reference rectangle, one step a notch, and keys (ZoomIn, ZoomOut, ResetZoom).

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class PointerInput;
class RectTransform;

class PanZoom : public ComponentOf<PanZoom> {
 public:
  static constexpr std::string_view kClassName = "PanZoom";
  static constexpr float kUpperBound = 1.5f;
  // The reference scale divided by this is the lower bound.
  static constexpr float kLowerShare = 1.5f;
  // One wheel notch or key press of the desktop.
  static constexpr float kDesktopStep = 0.1f;
  std::span<const Operation> Operations() const override;

  RectTransform* ParentLocalScale = nullptr;  // its scale: the start scale and the lower bound
  float zoomModifierSpeed = 0.001f;

  void Start() override;
  void Update() override;

  // One step of that size: in (positive) or out (negative), under the bounds of the fingers.
  void ZoomBy(float step);
  // Back to the start scale.
  void ResetZoom();
  void ZoomIn() { ZoomBy(kDesktopStep); }
  void ZoomOut() { ZoomBy(-kDesktopStep); }

  Vec2 Scale() const { return {OldLocalScalX, OldLocalScalY}; }

 private:
  void ZoomByWheel(const PointerInput& input);
  void Grow(float step);
  void Shrink(float step);
  float LowerBound() const;
  void WriteScale();

  RectTransform* rt = nullptr;
  float touchesPrevPosDiffirence = 0;
  float touchesCurPosDifference = 0;
  float zoomModifier = 0;
  Vec2 firstTouchPrevPos;
  Vec2 secondTouchPrevPos;
  float OldLocalScalX = 1;
  float OldLocalScalY = 1;
};

}  // namespace zr
