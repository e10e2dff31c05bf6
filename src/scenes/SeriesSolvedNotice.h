#pragma once
// On the menu: each time it shows, the notice says so when every grid of the series is
// solved (each mode would then open a grid with no word left), and offers today's grid and a
// random one to play again.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class Demarage;

class SeriesSolvedNotice : public ComponentOf<SeriesSolvedNotice> {
 public:
  static constexpr std::string_view kClassName = "SeriesSolvedNotice";
  static constexpr std::string_view kText = "أحسنت! حللت كل الشبكات، وشبكات جديدة في الطريق";
  static constexpr std::string_view kOffer = "العب من جديد:";

  GameObject* Notice = nullptr;

  void OnEnable() override;
};

// The notice, hidden, in `menu` at `rect` (layout units), with its component on the menu and
// its two offers bound to Demarage.PlayToday and Demarage.PlayRandom.
GameObject& BuildSeriesSolvedNotice(GameObject& menu, Rect rect, Demarage& controller);

}  // namespace zr
