#include "scenes/CardParts.h"

#include <utility>

#include "platform/ui/RectTransform.h"

namespace zr {

GameObject& Boxed(GameObject& parent, std::string name, Rect rect) {
  GameObject& object = parent.CreateChild(std::move(name));
  auto& transform = object.AddComponent<RectTransform>();
  transform.Pivot = {0.0f, 0.0f};
  transform.Place({0.0f, 0.0f}, rect.Size(), rect.Position());
  return object;
}

}  // namespace zr
