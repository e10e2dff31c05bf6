#pragma once
// A cell's touch-event binder: routes the press (Down), slide (Drag) and release (Up) of a
// finger to handlers, either operations of the components on its own object (by name, so a
// binder cloned from a template calls the clone's components) or functions. A disabled binder
// ignores every event: the finger's events go to nothing.
//
// PointerInput delivers the events: Down to the binder under a finger that touches the screen,
// Drag to each binder the held finger reaches (the pressed one included), Up to the binder
// that was pressed, wherever the finger is lifted.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace zr {

enum class TouchEvent { Down, Drag, Up };

struct TouchHandler {
  TouchEvent Event = TouchEvent::Down;
  std::string Operation;       // an operation of a component on the binder's object, or
  std::function<void()> Call;  // a function (copied as is into clones)
};

class TouchBinder final : public ComponentOf<TouchBinder> {
 public:
  static constexpr std::string_view kClassName = "TouchBinder";

  void BindOperation(TouchEvent event, std::string operation);
  void BindFunction(TouchEvent event, std::function<void()> call);
  const std::vector<TouchHandler>& Handlers() const { return HandlerList; }

  // Runs the handlers of that event, in binding order, when the binder is live.
  // False when it was not live (the event is dropped).
  bool Fire(TouchEvent event);

  void OnDestroy() override;

 private:
  std::vector<TouchHandler> HandlerList;
};

}  // namespace zr
