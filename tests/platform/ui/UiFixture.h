#pragma once
// A runtime with pointer input over a 720x1280 window, and builders for small screens.

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "support/RuntimeFixture.h"

namespace zr::test {

class UiFixture : public RuntimeFixture {
 protected:
  // A screen root stretched over the reference screen.
  static GameObject& AddCanvas(Scene& scene, const std::string& name, int sort_order = 0) {
    GameObject& root = scene.CreateObject(name);
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().SortOrder = sort_order;
    return root;
  }
  // A child rectangle at (x, y) from the parent's top-left corner, with an image.
  static GameObject& AddBox(GameObject& parent, const std::string& name, Rect rect) {
    GameObject& box = parent.CreateChild(name);
    auto& transform = box.AddComponent<RectTransform>();
    transform.Pivot = {0.0f, 0.0f};
    transform.Place({0.0f, 0.0f}, rect.Size(), rect.Position());
    box.AddComponent<Image>();
    return box;
  }
  // Pointer events delivered in one frame.
  void Tap(Vec2 pixel) {
    Input.PointerDown(0, pixel);
    Input.PointerUp(0, pixel);
    InputFrame();
  }
  void InputFrame() {
    Input.BeginFrame();
    Frame();
  }

  PointerInput Input{Engine};
};

}  // namespace zr::test
