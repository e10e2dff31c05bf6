#pragma once
// Clips what lies below its object to the object's rectangle: children are drawn only inside
// it, and a point outside it hits none of them. A zoomed board stays inside its area.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class RectMask final : public ComponentOf<RectMask> {
 public:
  static constexpr std::string_view kClassName = "RectMask";
};

}  // namespace zr
