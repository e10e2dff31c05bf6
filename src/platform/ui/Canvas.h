#pragma once
// The root of a screen: an object with a Canvas (and a RectTransform, usually stretched over
// the layout's screen) holds widgets below it. Screens are drawn in increasing SortOrder
// (creation order among equals); inside one, in hierarchy order, depth first, so later
// siblings and children lie on top. Objects under no canvas are not drawn.

#include <optional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RectTransform.h"

namespace zr {

// One object to draw, placed on the screen in layout units.
struct DrawItem {
  GameObject* Object = nullptr;
  RectTransform* Transform = nullptr;  // null: nothing of its own to draw
  Rect WorldRect;
  Vec2 Pivot;                // on screen: what rotation turns about
  RectPlacement Placement;   // scale and rotation for the renderer
  std::optional<Rect> Clip;  // the masks above it (RectMask): drawn and hit only inside
};

class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kClassName = "Canvas";

  int SortOrder = 0;

  // The active objects of every screen, bottom first: what a renderer draws, in order. The
  // whole tree is placed in one walk, with the same numbers RectTransform gives one by one.
  static std::vector<DrawItem> DrawList(const Runtime& runtime);
  // The same objects, without their placements.
  static std::vector<GameObject*> DrawOrder(const Runtime& runtime);
  // The topmost object whose live graphic is a raycast target and holds the point (layout
  // units), or null.
  static GameObject* Raycast(const Runtime& runtime, Vec2 point);
  // The same, in a draw list already made (several points of one frame).
  static GameObject* Raycast(const std::vector<DrawItem>& list, Vec2 point);
};

}  // namespace zr
