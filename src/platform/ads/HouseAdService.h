#pragma once
// The ad service of the desktop game, which has no ad network: every ad is ready as soon as
// it is asked for, and showing one completes at once (a rewarded ad grants its reward). The
// events reach the game through the main-thread queue, as a real network's would, so no
// handler runs inside the call that caused it.

#include <map>

#include "platform/ads/AdService.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class HouseAdService : public AdService {
 public:
  explicit HouseAdService(MainThreadQueue& main_thread) : MainThread(main_thread) {}

  void Load(AdUnit unit, std::string_view unit_id, AdEventHandler on_event) override;
  bool HasAd(AdUnit unit) const override;
  bool IsLoaded(AdUnit unit) const override;
  void Show(AdUnit unit) override;
  void Destroy(AdUnit unit) override;

 private:
  struct Ad {
    AdEventHandler OnEvent;
    bool Loaded = false;
    unsigned long Generation = 0;  // events of a replaced or destroyed ad are dropped
  };
  void Deliver(AdUnit unit, AdEvent event);

  MainThreadQueue& MainThread;
  std::map<AdUnit, Ad> Ads;
  unsigned long NextGeneration = 1;
};

}  // namespace zr
