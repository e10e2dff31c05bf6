#pragma once
// Draws the house ads (HouseAdService) over every scene: the banner strip at the foot of the
// screen and the full-screen card of an interstitial or a rewarded ad, with its countdown and
// its close button. A click on an ad opens its link. Lives on a kept object of its own, on a
// canvas above the scenes'; with another ad service it hides everything and does nothing.

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace zr {

class Button;
class HouseAdService;
class RectTransform;
class Text;

// What one house ad promotes: texts already shaped for display, and the link it opens.
struct HouseCreative {
  std::string Initial;  // the letter on its icon
  std::string Title;
  std::string Line;
  std::string Action;  // the caption of its call to action
  std::string Link;
};

class HouseAd : public ComponentOf<HouseAd> {
 public:
  static constexpr std::string_view kClassName = "HouseAd";
  std::span<const Operation> Operations() const override;

  std::vector<HouseCreative> Creatives;

  // The banner strip.
  GameObject* Banner = nullptr;
  Text* BannerInitial = nullptr;
  Text* BannerTitle = nullptr;
  Text* BannerLine = nullptr;
  // The full-screen card.
  GameObject* Card = nullptr;
  Text* CardInitial = nullptr;
  Text* CardTitle = nullptr;
  Text* CardLine = nullptr;
  Text* CardAction = nullptr;
  // What the countdown means: watching to the end gives the reward, or the ad may be closed.
  Text* Notice = nullptr;
  std::string RewardedNotice;
  std::string InterstitialNotice;
  GameObject* CountdownPill = nullptr;  // shown while the countdown runs
  Text* Countdown = nullptr;            // whole seconds left
  Button* CloseButton = nullptr;

  void Awake() override;
  void Update() override;

  // The player's buttons: close the card, open the card's link, open the banner's link.
  void Close();
  void Open();
  void OpenBanner();

  // The whole seconds shown on the countdown for that many seconds left (4.2 shows 5).
  static int CountdownShown(double seconds_left);

 private:
  HouseAdService* Service() const;
  const HouseCreative* CreativeFor(unsigned long number) const;
  void OpenLink(const HouseCreative* creative);
  void ShowBanner();
  void ShowCard();
};

}  // namespace zr
