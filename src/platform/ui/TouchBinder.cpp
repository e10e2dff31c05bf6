/*
 * Keeps handlers in binding order and, when an event is fired, runs those bound to it: a function
 * directly, an operation by looking it up by name on the object's components at that moment. A
 * destroyed binder has the pointer input forget it.
 */
#include "platform/ui/TouchBinder.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerInput.h"

namespace zr {

void TouchBinder::BindOperation(TouchEvent event, std::string operation) {
  HandlerList.push_back({event, std::move(operation), {}});
}

void TouchBinder::BindFunction(TouchEvent event, std::function<void()> call) {
  HandlerList.push_back({event, {}, std::move(call)});
}

bool TouchBinder::Fire(TouchEvent event) {
  if (!IsLive()) return false;
  // Loops over a copy, so a handler that binds another one cannot invalidate the iteration; the
  // new one first runs at the next Fire.
  std::vector<TouchHandler> handlers = HandlerList;
  for (TouchHandler& handler : handlers) {
    if (handler.Event != event) continue;
    if (handler.Call) {
      handler.Call();
      continue;
    }
    Component* target = nullptr;
    for (const auto& component : gameObject().Components())
      if (component.get() != this && component->HasOperation(handler.Operation)) {
        target = component.get();
        break;
      }
    if (target)
      target->CallOperation(handler.Operation);
    else
      log::Error("touch binder of " + gameObject().Name() + ": no component has the operation " +
                 handler.Operation);
  }
  return true;
}

void TouchBinder::OnDestroy() {
  if (PointerInput* input = runtime().services().Input) input->Forget(*this);
}

}  // namespace zr
