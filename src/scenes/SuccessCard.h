#pragma once
// The card of a solved grid: the grid's number (counted from 1), the points it won since it was
// opened and the running total, with the next button and sharing. It sits low on the screen,
// over the clue and keyboard a solved grid no longer needs, so the grid stays in sight above.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class Demarage;
class InstintiateCareaux;
class Text;

class SuccessCard : public ComponentOf<SuccessCard> {
 public:
  static constexpr std::string_view kClassName = "SuccessCard";
  static constexpr std::string_view kTitle = "أحسنت!";
  static constexpr std::string_view kGridCaption = "الشبكة";
  static constexpr std::string_view kWonCaption = "نقاط الشبكة";
  static constexpr std::string_view kTotalCaption = "المجموع";

  Demarage* demarage = nullptr;
  InstintiateCareaux* board = nullptr;
  Text* GridNumber = nullptr;
  Text* Won = nullptr;
  Text* Total = nullptr;

  // Read when the card shows: the grid has just been solved.
  void OnEnable() override;
};

struct SuccessPanel {
  GameObject* Panel = nullptr;
  GameObject* Card = nullptr;
  Rect ShareButton;  // where the caller puts the share button, in the card
  Vec2 CardSize;
};

// The success panel, hidden, as the last child of `root`: a light dim over the screen and the
// card, at its foot above the banner's strip until the caller places it. Its next button is
// bound to Demarage.NextLevel.
SuccessPanel BuildSuccessPanel(GameObject& root, Demarage& controller, InstintiateCareaux& board);

}  // namespace zr
