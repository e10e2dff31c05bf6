#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zr {
namespace {

void CollectActive(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.ActiveSelf()) return;
  out.push_back(&object);
  for (const auto& child : object.Children()) CollectActive(*child, out);
}

bool UnderAnotherCanvas(const GameObject& object) {
  for (GameObject* parent = object.Parent(); parent; parent = parent->Parent())
    if (parent->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<GameObject*> Canvas::DrawOrder(const Runtime& runtime) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : runtime.FindObjectsOfType<Canvas>())
    if (!UnderAnotherCanvas(canvas->gameObject())) roots.push_back(canvas);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  std::vector<GameObject*> order;
  for (Canvas* canvas : roots) CollectActive(canvas->gameObject(), order);
  return order;
}

GameObject* Canvas::Raycast(const Runtime& runtime, Vec2 point) {
  std::vector<GameObject*> order = DrawOrder(runtime);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject& object = **it;
    auto* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->RaycastTarget || !graphic->IsLive()) continue;
    auto* rect = object.GetComponent<RectTransform>();
    if (rect && rect->WorldRect().Contains(point)) return &object;
  }
  return nullptr;
}

}  // namespace zr
