#pragma once
// What a checked word looks like. A refused word stays on screen a moment: its slots, in the
// refused colour, shake from side to side, hold still, then go (the board has already closed
// the keyboard and left its cells as they were). An accepted word's new letters pop into their
// cells. Both run on the game's clock and change nothing the board keeps.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace zr {

class Careau;
class InstintiateCareaux;
class SlotBoxes;

class WordFeedback : public ComponentOf<WordFeedback> {
 public:
  static constexpr std::string_view kClassName = "WordFeedback";
  static constexpr double kShakeSeconds = 0.4;
  static constexpr double kHoldSeconds = 0.5;
  static constexpr double kPopSeconds = 0.3;
  static constexpr float kShakePixels = 16.0f;

  SlotBoxes* Refused = nullptr;  // the refused word's row, on this component's object
  Color RefusedFace;
  Color RefusedLetter;
  // A new word shown in the answer panel ends a refusal still on screen.
  GameObject* AnswerPanel = nullptr;

  // Connects to the board's checks.
  void Watch(InstintiateCareaux& board);

  void ShowRefused(const std::vector<std::string>& slots);
  static void PopIn(const std::vector<Careau*>& filled);

  void Update() override;

 private:
  Task Shake();
};

}  // namespace zr
