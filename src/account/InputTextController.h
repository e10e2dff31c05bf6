#pragma once
// A form guard: while its object is active, each frame it lets a button accept presses only for
// acceptable input. `UserButton` needs `UserText` of at least 4 UTF-16 units; `RoomButton`
// needs `RoomText` of at least 4 units and `NumberText` exactly "2", "3", "4" or "5". A button
// whose labels are not assigned is left as it is.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Button;
class Text;

class InputTextController : public ComponentOf<InputTextController> {
 public:
  static constexpr std::string_view kClassName = "InputTextController";
  std::span<const Operation> Operations() const override;

  static constexpr std::size_t kMinimumUnits = 4;

  bool go = false;
  Text* UserText = nullptr;
  Button* UserButton = nullptr;
  Text* RoomText = nullptr;
  Text* NumberText = nullptr;
  Button* RoomButton = nullptr;

  void OnEnable() override { go = true; }
  void OnDisable() override { go = false; }
  void Update() override;
  void DeleteInfo();
};

}  // namespace zr
