#pragma once
// What images and labels share: a colour, and whether the pointer can hit them. A graphic is
// drawn in its object's RectTransform; an object without one is neither drawn nor hit.

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace zr {

class Graphic : public Component {
 public:
  zr::Color Color;
  // Hits on a raycast target go to the nearest button or touch binder at or above it.
  bool RaycastTarget = true;
};

}  // namespace zr
