/*
 * Passes a component's enable changes, timed calls and tasks to the runtime, which it reaches
 * through the owning object, and finds operations by name in the table its class supplies.
 */
#include "platform/runtime/Component.h"

#include <cassert>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace zr {

GameObject& Component::gameObject() const {
  assert(Owner && "component used before it was added to an object: use AddComponent");
  return *Owner;
}

Runtime& Component::runtime() const {
  return gameObject().runtime();
}

void Component::SetEnabled(bool enabled) {
  if (Enabled == enabled) return;
  Enabled = enabled;
  // With no owner yet, the flag just waits for the first Refresh after attachment.
  if (Owner) Owner->runtime().Refresh(*this);
}

bool Component::HasOperation(std::string_view name) const {
  for (const Operation& operation : Operations())
    if (operation.Name == name) return true;
  return false;
}

// Does not check Live; the runtime does that itself before it runs a timed call.
bool Component::CallOperation(std::string_view name) {
  for (const Operation& operation : Operations()) {
    if (operation.Name == name) {
      operation.Call(*this);
      return true;
    }
  }
  log::Error("unknown operation " + std::string(ClassName()) + "." + std::string(name));
  return false;
}

void Component::Invoke(std::string_view operation, double delay_seconds) {
  runtime().Invoke(*this, operation, delay_seconds);
}

void Component::CancelInvoke() {
  runtime().CancelInvoke(*this);
}

TaskId Component::StartTask(Task task) {
  // Gives 0 when the task is empty or this component is not live.
  return runtime().StartTask(*this, std::move(task));
}

void Component::StopTask(TaskId id) {
  runtime().StopTask(id);
}

void Component::StopAllTasks() {
  runtime().StopTasks(*this);
}

}  // namespace zr
