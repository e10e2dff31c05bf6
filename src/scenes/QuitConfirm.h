#pragma once
// The quit button asks before the game closes: its press (`QuitConfirm.Ask`) shows a small
// card, whose exit button runs the operation that ends the game and whose cancel button
// (`QuitConfirm.Stay`), or a tap beside the card, closes the card again.

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class QuitConfirm : public ComponentOf<QuitConfirm> {
 public:
  static constexpr std::string_view kClassName = "QuitConfirm";
  static constexpr std::string_view kPanelName = "QuitConfirmPanel";
  static constexpr std::string_view kQuestion = "هل تريد إغلاق اللعبة؟";  // close the game?
  std::span<const Operation> Operations() const override;

  GameObject* Panel = nullptr;

  void Ask();
  void Stay();
};

// Makes `quit_button` ask first: binds it to its QuitConfirm, and builds the card, hidden, as
// the last child of `screen`; the card's exit button is bound to `quitter`'s `operation`.
QuitConfirm& AskBeforeQuitting(GameObject& quit_button, GameObject& screen, Component& quitter,
                               std::string operation);

}  // namespace zr
