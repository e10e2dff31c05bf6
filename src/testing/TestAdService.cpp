#include "testing/TestAdService.h"

namespace zr {

void TestAdService::Load(AdUnit unit, std::string_view /*unit_id*/, AdEventHandler on_event) {
  RequestedUnits.push_back(unit);
  Ads[unit] = Ad{std::move(on_event), false};
  if (LoadOnRequest) SetLoaded(unit);
}

bool TestAdService::HasAd(AdUnit unit) const { return Ads.contains(unit); }

bool TestAdService::IsLoaded(AdUnit unit) const {
  auto found = Ads.find(unit);
  return found != Ads.end() && found->second.Loaded;
}

void TestAdService::Show(AdUnit unit) {
  if (!HasAd(unit)) return;
  ShownUnits.push_back(unit);
  Ads[unit].Loaded = false;  // a shown ad is spent
}

void TestAdService::Destroy(AdUnit unit) { Ads.erase(unit); }

void TestAdService::SetLoaded(AdUnit unit) { Raise(unit, AdEvent::Loaded); }

void TestAdService::Raise(AdUnit unit, AdEvent event) {
  auto found = Ads.find(unit);
  if (found == Ads.end()) return;
  if (event == AdEvent::Loaded) found->second.Loaded = true;
  if (event == AdEvent::FailedToLoad || event == AdEvent::Closed) found->second.Loaded = false;
  // The handler may request a new ad for this unit, which replaces the entry: call a copy.
  AdEventHandler handler = found->second.OnEvent;
  if (handler) handler(event);
}

void TestAdService::ClearRecords() {
  ShownUnits.clear();
  RequestedUnits.clear();
}

}  // namespace zr
