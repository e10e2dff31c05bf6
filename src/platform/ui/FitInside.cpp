#include "platform/ui/FitInside.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace zr {

float FitInside::FitScale(Vec2 own, Vec2 parent, Vec2 margin) {
  if (own.X <= 0 || own.Y <= 0) return 1.0f;
  const Vec2 room = parent - margin * 2.0f;
  return std::clamp(std::min(room.X / own.X, room.Y / own.Y), 0.0f, 1.0f);
}

void FitInside::Update() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const float scale = FitScale(rect->Size(), rect->ParentSize(), Margin);
  rect->LocalScale = {scale, scale};
}

}  // namespace zr
