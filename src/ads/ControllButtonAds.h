#pragma once
// Shows the ads button only while a rewarded ad is ready to be shown: every frame, the button
// is active when one of the three rewarded slots of the ad controller is Loaded. A loaded
// interstitial does not count. Put it on an object that stays active, not on the button.

#include "platform/runtime/Component.h"

namespace zr {

class ControllButtonAds : public ComponentOf<ControllButtonAds> {
 public:
  static constexpr std::string_view kClassName = "ControllButtonAds";

  GameObject* ButtonAds = nullptr;

  void Update() override;
};

}  // namespace zr
