/*
 * Keeps the operations and listeners of a button and runs them on a click, the bindings first.
 */
#include "platform/ui/Button.h"

#include <cassert>

#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerInput.h"

namespace zr {

void Button::Bind(Component& target, std::string operation) {
  // Checked only in builds with assertions on; elsewhere the name is stored as given.
  assert(target.HasOperation(operation) &&
         "Button::Bind: the target has no such operation; add it to its Operations() table");
  // Only the target's address is kept; the button does not own it.
  OnClick.push_back({&target, std::move(operation)});
}

void Button::AddListener(std::function<void()> listener) {
  Listeners.push_back(std::move(listener));
}

bool Button::IsBoundTo(std::string_view class_name, std::string_view operation) const {
  for (const ButtonBinding& binding : OnClick)
    if (binding.Target->ClassName() == class_name && binding.Operation == operation) return true;
  return false;
}

bool Button::Click() {
  // Asked once, before the first handler: one that disables the button does not stop those after
  // it.
  if (!IsPressable()) return false;
  // A handler may bind more or hide the button; this click runs what was bound when it came.
  std::vector<ButtonBinding> bindings = OnClick;
  std::vector<std::function<void()>> listeners = Listeners;
  for (ButtonBinding& binding : bindings) binding.Target->CallOperation(binding.Operation);
  for (auto& listener : listeners) listener();
  return true;
}

void Button::OnDestroy() {
  // The runtime may have no pointer input, so the service is checked first.
  if (PointerInput* input = runtime().services().Input) input->Forget(*this);
}

}  // namespace zr
