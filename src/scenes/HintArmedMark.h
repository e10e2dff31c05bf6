#pragma once
// While a hint is armed the player sees it: the help button glows in the selection's amber
// and a caption over the board says that the next word chosen is solved.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace zr {

class Image;

class HintArmedMark : public ComponentOf<HintArmedMark> {
 public:
  static constexpr std::string_view kClassName = "HintArmedMark";
  static constexpr std::string_view kCaption = "اختر كلمة لتُحل لك";  // pick a word to be solved

  Image* Button = nullptr;        // the help button's face
  Color Normal;                   // its face unarmed
  Color Armed;                    // and armed
  GameObject* Caption = nullptr;  // over the board, shown while armed

  // Follows the hint's state, which the ad controller and the board change.
  void Update() override;

 private:
  bool Shown = false;
};

}  // namespace zr
