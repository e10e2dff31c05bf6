#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/ui/GridLayout.h"
#include "platform/ui/LayoutScreen.h"

namespace zr {

void RectTransform::Stretch() {
  AnchorMin = {0.0f, 0.0f};
  AnchorMax = {1.0f, 1.0f};
  AnchoredPosition = {};
  SizeDelta = {};
}

// With both anchors equal the span is zero, so SizeDelta is the size itself, whatever the parent's
// size.
void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 anchored_position) {
  AnchorMin = anchor;
  AnchorMax = anchor;
  SizeDelta = size;
  AnchoredPosition = anchored_position;
}

// The offsets run from the lower anchor to the near corner and from the upper anchor to the far
// one. Offsets of 10 and -10 with a pivot of 0.5 give a delta of -20 and a position of 0. Set the
// pivot first, since changing it later moves the rectangle.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  SizeDelta = max - min;
  AnchoredPosition = min + SizeDelta * Pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // Takes off the part the anchors already span: full stretch in a parent 200 wide needs a delta
  // of -50 to be 150. The result fits the parent's size at the time of the call.
  Vec2 span = (AnchorMax - AnchorMin) * ParentSize();
  if (axis == Axis::Horizontal)
    SizeDelta.X = size - span.X;
  else
    SizeDelta.Y = size - span.Y;
}

// Ancestors without a RectTransform are skipped, so plain grouping objects do not break the chain.
RectTransform* RectTransform::ParentRect() const {
  for (GameObject* object = gameObject().Parent(); object; object = object->Parent())
    if (auto* rect = object->GetComponent<RectTransform>()) return rect;
  return nullptr;
}

Vec2 RectTransform::ParentSize() const {
  if (RectTransform* parent = ParentRect()) return parent->Size();
  return LayoutScreenSize(runtime());
}

// An enabled grid on the direct parent overrides the anchors; if it has no cell for this
// rectangle, the anchors apply.
Rect RectTransform::LocalRect() const {
  if (GameObject* parent = gameObject().Parent())
    if (auto* layout = parent->GetComponent<GridLayout>(); layout && layout->IsEnabled())
      if (std::optional<Rect> cell = layout->CellRect(*this)) return *cell;
  return AnchoredRect(ParentSize());
}

Rect RectTransform::AnchoredRect(Vec2 parent_size) const {
  Vec2 anchor_min = AnchorMin * parent_size;
  Vec2 span = (AnchorMax - AnchorMin) * parent_size;
  Vec2 size = span + SizeDelta;
  // For a parent 200 wide, anchors and pivot at 0.5, a delta of 40 and a position of 10, the pivot
  // lands at 110 and the corner at 90.
  Vec2 pivot_point = anchor_min + span * Pivot + AnchoredPosition;
  Vec2 corner = pivot_point - size * Pivot;
  return {corner.X, corner.Y, size.X, size.Y};
}

// Scales about the pivot, which stays put: a rectangle at 100, 50 wide, pivot 0.5 and scale 2 in
// an unscaled parent at 0, starts at 125 - 25 * 2 = 75. Rotations only add up and do not turn the
// origin.
RectPlacement RectTransform::PlaceIn(const RectPlacement& parent, const Rect& local) const {
  Vec2 pivot_offset = local.Size() * Pivot;
  Vec2 pivot_point = local.Position() + pivot_offset;
  return {parent.Origin + parent.Scale * (pivot_point - pivot_offset * LocalScale),
          parent.Scale * LocalScale, std::fmod(parent.Rotation + Rotation, 360.0f)};
}

// Takes the unscaled size. Rotation is not applied, and the result has no negative side: origin
// 100, width 50 and scale -1 cover 50 to 100.
Rect RectTransform::ScreenRect(const RectPlacement& placement, Vec2 size) {
  Vec2 scaled = size * placement.Scale;
  Rect world{placement.Origin.X, placement.Origin.Y, scaled.X, scaled.Y};
  // A negative scale mirrors the rectangle about its pivot.
  if (world.Width < 0) world = {world.X + world.Width, world.Y, -world.Width, world.Height};
  if (world.Height < 0) world = {world.X, world.Y + world.Height, world.Width, -world.Height};
  return world;
}

RectPlacement RectTransform::WorldPlacement() const {
  RectPlacement parent;
  if (RectTransform* parent_rect = ParentRect()) parent = parent_rect->WorldPlacement();
  return PlaceIn(parent, LocalRect());
}

Rect RectTransform::WorldRect() const {
  return ScreenRect(WorldPlacement(), Size());
}

// Gives the pivot's position, not the corner's. The object's own scale is left out because scaling
// does not move the pivot.
Vec2 RectTransform::WorldPosition() const {
  RectPlacement parent;
  if (RectTransform* parent_rect = ParentRect()) parent = parent_rect->WorldPlacement();
  Rect local = LocalRect();
  return parent.Origin + parent.Scale * (local.Position() + local.Size() * Pivot);
}

Vec2 RectTransform::WorldScale() const {
  return WorldPlacement().Scale;
}

float RectTransform::WorldRotation() const {
  return WorldPlacement().Rotation;
}

}  // namespace zr
