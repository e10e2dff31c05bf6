#pragma once
// Where a rectangle sits in its parent, as one value: its anchors (fractions of the parent's
// rectangle, top-left and bottom-right) and its corners' offsets from them in layout units.
// The same value holds in a parent of any size: what is anchored to the foot stays at the
// foot, what spans the parent grows with it.

#include "platform/ui/Geometry.h"

namespace zr {

class RectTransform;

struct Anchoring {
  Vec2 Min;  // anchor of the top-left corner
  Vec2 Max;  // anchor of the bottom-right corner
  Vec2 OffsetMin;
  Vec2 OffsetMax;

  // Sets the rectangle's anchors and offsets; its pivot, scale and rotation stay.
  void ApplyTo(RectTransform& rect) const;

  // A rectangle drawn in a parent of the reference size, held at one point of the parent:
  // it keeps its size and its distance from that point whatever the parent's size.
  static Anchoring Pinned(Rect rect, Vec2 anchor, Vec2 reference);
  // The rectangle between two anchors, with those offsets from them.
  static Anchoring Spanning(Vec2 min, Vec2 max, Vec2 offset_min, Vec2 offset_max) {
    return {min, max, offset_min, offset_max};
  }
};

}  // namespace zr
