#pragma once
// A button: when clicked while pressable, it calls the operations bound to it, in binding
// order, then its listeners. Bindings name an operation of a target component
// (`Demarage.PlayAll`), which is how the script driver finds a button: the active, pressable
// button bound to Class.Operation. A binding's target must live as long as the button; buttons
// are not cloned from templates (a clone would keep the template's targets).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"

namespace zr {

struct ButtonBinding {
  Component* Target = nullptr;
  std::string Operation;
};

class Button final : public ComponentOf<Button> {
 public:
  static constexpr std::string_view kClassName = "Button";

  bool Interactable = true;

  // Binds an operation of the target's table; an unknown name is a scene-building mistake.
  void Bind(Component& target, std::string operation);
  // A press handler added at run time (opening a link, ...).
  void AddListener(std::function<void()> listener);
  const std::vector<ButtonBinding>& Bindings() const { return OnClick; }
  bool IsBoundTo(std::string_view class_name, std::string_view operation) const;

  // Active and interactable: a press on it does something.
  bool IsPressable() const { return Interactable && IsLive(); }
  // Runs the bindings and listeners when pressable; false when it was not.
  bool Click();

  // Held down by a finger that is still over it: the pressed look.
  bool IsPressed() const { return Pressed; }
  void SetPressed(bool pressed) { Pressed = pressed; }

  void OnDisable() override { Pressed = false; }
  void OnDestroy() override;

 private:
  std::vector<ButtonBinding> OnClick;
  std::vector<std::function<void()>> Listeners;
  bool Pressed = false;
};

}  // namespace zr
