#pragma once
// The rectangle of a screen object, in layout units (ScreenMapping, y downwards). As in the usual
// engine model: the anchors are fractions of the parent's rectangle (AnchorMin top-left, AnchorMax
// bottom-right); the size is the anchors' span plus SizeDelta; the pivot (fractions of the own
// rectangle) sits at the anchors' reference point moved by AnchoredPosition. Scale and rotation
// turn about the pivot.
//
// The parent is the nearest ancestor with a RectTransform; without one, the layout's whole
// screen (LayoutScreen), which follows the window.
// A parent's GridLayout, while enabled, places and sizes its children itself.
//
// Rectangles are computed when asked, from the fields, so they are right at once after any
// change, and the same inputs always give the same numbers (cells of one grid column have
// exactly equal x).

#include <optional>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

// Where an object's own rectangle lands on screen.
struct RectPlacement {
  Vec2 Origin;       // the own rectangle's top-left corner, in layout units
  Vec2 Scale{1, 1};  // screen layout units per unit of the own rectangle
  float Rotation = 0.0f;
};

class RectTransform final : public ComponentOf<RectTransform> {
 public:
  static constexpr std::string_view kClassName = "RectTransform";

  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 AnchoredPosition;
  Vec2 SizeDelta{100.0f, 100.0f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 LocalScale{1.0f, 1.0f};
  float Rotation = 0.0f;  // degrees, counter-clockwise on screen; drawn, not hit-tested

  // Anchors over the whole parent, no margins.
  void Stretch();
  // Anchors at one point of the parent (fractions), the object of that size around its pivot.
  void Place(Vec2 anchor, Vec2 size, Vec2 anchored_position = {});
  // Margins from the anchors: min is the top-left corner's offset, max the bottom-right's.
  void SetOffsets(Vec2 min, Vec2 max);
  // Gives the rectangle that size along one axis without moving its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  RectTransform* ParentRect() const;
  Vec2 ParentSize() const;
  // In the parent's rectangle (its top-left corner is 0,0), before the parent's scale.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }

  // On the screen, in layout units, with every scale applied (rotation left out).
  Rect WorldRect() const;
  Vec2 WorldPosition() const;  // the pivot
  Vec2 WorldScale() const;
  float WorldRotation() const;
  RectPlacement WorldPlacement() const;

  // The steps of the above, for walks that place a whole tree at once (Canvas::DrawList):
  // the rectangle the anchors give inside a parent of that size, and where a rectangle of this
  // object lands given its parent's placement.
  Rect AnchoredRect(Vec2 parent_size) const;
  RectPlacement PlaceIn(const RectPlacement& parent, const Rect& local) const;
  // A rectangle of that size at that placement, as a screen rectangle (mirrored ones flipped).
  static Rect ScreenRect(const RectPlacement& placement, Vec2 size);
};

}  // namespace zr
