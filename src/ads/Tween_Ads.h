#pragma once
// Pops three promotion objects into view one after another each time its object becomes
// active: `store` at once, `app1` after `delais` seconds, `app2` 0.5 s after `app1`, each
// growing to full size over 0.5 s with the spring easing. When its object becomes inactive,
// the three shrink to nothing at once, so the next activation pops them in from scale 0.
//
// Its object must come after the three in the hierarchy (a later sibling), so that they are
// live when it becomes active and their tweens can run.

#include "platform/runtime/Component.h"

namespace zr {

class Tween_Ads : public ComponentOf<Tween_Ads> {
 public:
  static constexpr std::string_view kClassName = "Tween_Ads";
  static constexpr double kPopSeconds = 0.5;
  std::span<const Operation> Operations() const override;

  float speed = 1.0f;   // a scene setting nothing reads
  float delais = 0.5f;  // seconds between the first and the second pop-in

  // The scene's three objects, each with a RectTransform.
  void SetObjects(GameObject& store_object, GameObject& app1_object, GameObject& app2_object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void App1_Controller();
  void App2_Controller();

  GameObject* store = nullptr;
  GameObject* app1 = nullptr;
  GameObject* app2 = nullptr;
};

}  // namespace zr
