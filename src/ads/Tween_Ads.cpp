/*
 * Runs the pop-ins as a chain: OnEnable starts the first and schedules App1_Controller, which
 * schedules App2_Controller in turn. OnDisable resets the scales that the next chain grows from.
 */
#include "ads/Tween_Ads.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"

namespace zr {
namespace {

void PopIn(GameObject* object) {
  // Only the target scale is given, so the growth is visible only if Shrink, or the scene, left
  // the object smaller.
  if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr)
    Tween::Scale(*rect, {1.0f, 1.0f}, Tween_Ads::kPopSeconds, Ease::Spring);
}

void Shrink(GameObject* object) {
  if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr)
    rect->LocalScale = {0.0f, 0.0f};
}

}  // namespace

std::span<const Operation> Tween_Ads::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(Tween_Ads, App1_Controller),
      ZR_OPERATION(Tween_Ads, App2_Controller),
  };
  return kOperations;
}

void Tween_Ads::SetObjects(GameObject& store_object, GameObject& app1_object,
                           GameObject& app2_object) {
  store = &store_object;
  app1 = &app1_object;
  app2 = &app2_object;
}

void Tween_Ads::OnEnable() {
  PopIn(store);
  // The method is named by a string, which must match its entry in Operations().
  Invoke("App1_Controller", delais);
}

void Tween_Ads::App1_Controller() {
  PopIn(app1);
  Invoke("App2_Controller", kPopSeconds);
}

void Tween_Ads::App2_Controller() {
  PopIn(app2);
}

void Tween_Ads::OnDisable() {
  Shrink(store);
  Shrink(app1);
  Shrink(app2);
}

}  // namespace zr
