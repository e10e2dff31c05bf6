#pragma once
// Scales its object down, never up, so that its rectangle fits inside its parent's with a
// margin on each side: a card drawn for a tall portrait screen stays whole on a short
// landscape one. The scale turns about the object's pivot (put it at the middle).

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class FitInside : public ComponentOf<FitInside> {
 public:
  static constexpr std::string_view kClassName = "FitInside";

  Vec2 Margin{20.0f, 20.0f};  // kept free on each side, in the parent's units

  void Awake() override { Update(); }
  void Update() override;

  // The scale that fits a rectangle of that size into an area of that size less the margins.
  static float FitScale(Vec2 own, Vec2 parent, Vec2 margin);
};

}  // namespace zr
