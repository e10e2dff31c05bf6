#pragma once
// The root of a screen: an object with a Canvas (and a RectTransform, usually stretched over
// the reference screen) holds widgets below it. Screens are drawn in increasing SortOrder
// (creation order among equals); inside one, in hierarchy order, depth first, so later
// siblings and children lie on top. Objects under no canvas are not drawn.

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class Graphic;

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kClassName = "Canvas";

  int SortOrder = 0;

  // The active objects of every screen, bottom first: what a renderer draws, in order.
  static std::vector<GameObject*> DrawOrder(const Runtime& runtime);
  // The topmost object whose live graphic is a raycast target and holds the point (layout
  // units), or null.
  static GameObject* Raycast(const Runtime& runtime, Vec2 point);
};

}  // namespace zr
