#pragma once
// The welcome line of the game scene: "Welcome, NAME In our game scene".

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Text;

class GameManager : public ComponentOf<GameManager> {
 public:
  static constexpr std::string_view kClassName = "GameManager";

  void SetMessageText(Text* label) { messageText = label; }
  void Start() override { ShowMessage(); }
  void ShowMessage();

 private:
  Text* messageText = nullptr;
};

}  // namespace zr
