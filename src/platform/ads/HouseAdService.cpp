#include "platform/ads/HouseAdService.h"

namespace zr {

void HouseAdService::Load(AdUnit unit, std::string_view /*unit_id*/, AdEventHandler on_event) {
  Ads[unit] = Ad{std::move(on_event), false, NextGeneration++};
  Deliver(unit, AdEvent::Loaded);
}

bool HouseAdService::HasAd(AdUnit unit) const { return Ads.contains(unit); }

bool HouseAdService::IsLoaded(AdUnit unit) const {
  auto found = Ads.find(unit);
  return found != Ads.end() && found->second.Loaded;
}

void HouseAdService::Show(AdUnit unit) {
  auto found = Ads.find(unit);
  if (found == Ads.end() || !found->second.Loaded) {
    Deliver(unit, AdEvent::FailedToShow);
    return;
  }
  found->second.Loaded = false;
  Deliver(unit, AdEvent::Opening);
  bool rewarded = unit == AdUnit::Rewarded1 || unit == AdUnit::Rewarded2 || unit == AdUnit::Rewarded3;
  if (rewarded) Deliver(unit, AdEvent::EarnedReward);
  Deliver(unit, AdEvent::Closed);
}

void HouseAdService::Destroy(AdUnit unit) { Ads.erase(unit); }

void HouseAdService::Deliver(AdUnit unit, AdEvent event) {
  auto found = Ads.find(unit);
  if (found == Ads.end()) return;
  unsigned long generation = found->second.Generation;
  MainThread.Post([this, unit, event, generation] {
    auto ad = Ads.find(unit);
    if (ad == Ads.end() || ad->second.Generation != generation) return;
    if (event == AdEvent::Loaded) ad->second.Loaded = true;
    AdEventHandler handler = ad->second.OnEvent;  // the handler may replace the ad
    if (handler) handler(event);
  });
}

}  // namespace zr
