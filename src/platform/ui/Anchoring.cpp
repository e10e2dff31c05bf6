#include "platform/ui/Anchoring.h"

#include "platform/ui/RectTransform.h"

namespace zr {

void Anchoring::ApplyTo(RectTransform& rect) const {
  rect.AnchorMin = Min;
  rect.AnchorMax = Max;
  rect.SetOffsets(OffsetMin, OffsetMax);
}

Anchoring Anchoring::Pinned(Rect rect, Vec2 anchor, Vec2 reference) {
  const Vec2 point = anchor * reference;
  const Vec2 corner = rect.Position() - point;
  return {anchor, anchor, corner, corner + rect.Size()};
}

}  // namespace zr
