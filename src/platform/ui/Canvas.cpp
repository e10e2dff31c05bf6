#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/LayoutScreen.h"
#include "platform/ui/RectMask.h"

namespace zr {
namespace {

// What children are placed in: their parent's placement and size, and its grid, if any.
struct Frame {
  RectPlacement Placement;
  Vec2 Size;
  std::optional<Rect> Clip;  // the masks above
  const GridLayout* Grid = nullptr;
  int GridChildren = 0;
  // The next free cell, advanced by each child that takes one; this is why Walk gets its parent's
  // frame by non-const reference.
  int GridIndex = 0;
};

Rect Intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.X, b.X);
  const float top = std::max(a.Y, b.Y);
  const float right = std::min(a.X + a.Width, b.X + b.Width);
  const float bottom = std::min(a.Y + a.Height, b.Y + b.Height);
  // Rectangles that do not meet give a zero size instead of a negative one, and a zero-size clip
  // contains no point.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void Walk(GameObject& object, Frame& parent, std::vector<DrawItem>& out) {
  // Leaves out the whole subtree, and takes no grid cell.
  if (!object.ActiveSelf()) return;
  // The grid fields start empty, so a grid places direct children only, not grandchildren.
  Frame own{parent.Placement, parent.Size, parent.Clip};
  DrawItem item;
  item.Object = &object;
  item.Clip = parent.Clip;
  if (auto* rect = object.GetComponent<RectTransform>()) {
    // Must pick the same children as GridLayout::LaidOutChildren, or the index would drift from
    // the count. An object queued for destruction is still listed, but at its anchored place.
    Rect local = parent.Grid && !object.IsDestroyQueued()
                     ? parent.Grid->CellAt(parent.GridIndex++, parent.GridChildren, parent.Size)
                     : rect->AnchoredRect(parent.Size);
    own.Placement = rect->PlaceIn(parent.Placement, local);
    own.Size = local.Size();
    item.Transform = rect;
    item.WorldRect = RectTransform::ScreenRect(own.Placement, own.Size);
    item.Pivot = parent.Placement.Origin +
                 parent.Placement.Scale * (local.Position() + local.Size() * rect->Pivot);
    item.Placement = own.Placement;
    // The mask narrows the clip for the children; the item itself keeps the clip from above.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled())
      own.Clip = parent.Clip ? Intersection(*parent.Clip, item.WorldRect) : item.WorldRect;
  }
  // Added before its children, so they lie on top. An object without a rectangle is added too,
  // with a null Transform, and its children are placed in the frame it was given.
  out.push_back(item);
  if (auto* grid = object.GetComponent<GridLayout>(); grid && grid->IsEnabled()) {
    own.Grid = grid;
    // Counted before the children are walked, because the number of rows or columns can depend on
    // the total.
    own.GridChildren = static_cast<int>(grid->LaidOutChildren().size());
  }
  for (const auto& child : object.Children()) Walk(*child, own, out);
}

// A nested canvas is reached by the walk of the outer one; as a root of its own it would be listed
// twice.
bool UnderAnotherCanvas(const GameObject& object) {
  for (GameObject* parent = object.Parent(); parent; parent = parent->Parent())
    if (parent->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<DrawItem> Canvas::DrawList(const Runtime& runtime) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : runtime.FindObjectsOfType<Canvas>())
    if (!UnderAnotherCanvas(canvas->gameObject())) roots.push_back(canvas);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  std::vector<DrawItem> list;
  for (Canvas* canvas : roots) {
    // A screen root inside a parent with a rectangle is placed as RectTransform places it.
    Frame top;
    top.Size = LayoutScreenSize(runtime);
    RectTransform* own_rect = canvas->GetComponent<RectTransform>();
    if (RectTransform* parent = own_rect ? own_rect->ParentRect() : nullptr) {
      top.Placement = parent->WorldPlacement();
      top.Size = parent->Size();
    }
    Walk(canvas->gameObject(), top, list);
  }
  return list;
}

std::vector<GameObject*> Canvas::DrawOrder(const Runtime& runtime) {
  std::vector<GameObject*> order;
  for (const DrawItem& item : DrawList(runtime)) order.push_back(item.Object);
  return order;
}

GameObject* Canvas::Raycast(const Runtime& runtime, Vec2 point) {
  return Raycast(DrawList(runtime), point);
}

GameObject* Canvas::Raycast(const std::vector<DrawItem>& list, Vec2 point) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* graphic = it->Object->GetComponent<Graphic>();
    if (!graphic || !graphic->RaycastTarget || !graphic->IsLive() || !it->Transform) continue;
    // WorldRect is not cut by the masks, so a point in a hidden part must be refused here.
    if (it->Clip && !it->Clip->Contains(point)) continue;
    if (it->WorldRect.Contains(point)) return it->Object;
  }
  return nullptr;
}

}  // namespace zr
