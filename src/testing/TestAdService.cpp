/*
 * Keeps the state of pretend ads and logs what is asked of them. Load creates an entry in Ads with
 * its handler, and Raise is where events change that entry and reach the handler; SetLoaded and a
 * refused Show go through it too. The banner is held apart in its own optional, has no handler and
 * counts as present from LoadBanner until Destroy. Requests and shows are also kept in lists,
 * which ClearRecords empties without touching the ads.
 */
#include "testing/TestAdService.h"

namespace zr {

void TestAdService::Record(std::string_view call, AdUnit unit) {
  CallLog.push_back(std::string(call) + " " + std::string(AdUnitName(unit)));
}

void TestAdService::LoadBanner(std::string_view unit_id, AdSize size, AdPosition /*position*/,
                               const AdRequest& request) {
  Record("Load", AdUnit::Banner);
  RequestedUnits.push_back(AdUnit::Banner);
  LastRequests[AdUnit::Banner] = {std::string(unit_id), request};
  Banner = BannerView{size, false};
}

void TestAdService::HideBanner() {
  Record("Hide", AdUnit::Banner);
  if (Banner) Banner->Hidden = true;
}

void TestAdService::Load(AdUnit unit, std::string_view unit_id, const AdRequest& request,
                         AdEventHandler on_event) {
  Record("Load", unit);
  RequestedUnits.push_back(unit);
  LastRequests[unit] = {std::string(unit_id), request};
  // Replaces any earlier ad of the unit, so its handler is dropped and IsLoaded is false until a
  // new Loaded event.
  Ads[unit] = Ad{std::move(on_event), false};
}

bool TestAdService::HasAd(AdUnit unit) const {
  if (unit == AdUnit::Banner) return Banner.has_value();
  return Ads.contains(unit);
}

bool TestAdService::IsLoaded(AdUnit unit) const {
  auto found = Ads.find(unit);
  return found != Ads.end() && found->second.Loaded;
}

void TestAdService::Show(AdUnit unit, AdPlacement placement) {
  if (!Ads.contains(unit)) return;
  // Shows dropped here, or for want of an ad above, leave no trace in the call log.
  if (placement == AdPlacement::Unasked && CapUnasked) return;
  Record("Show", unit);
  if (RefuseShows) {
    // A refused show is in the call log but not in ShownUnits, and the ad stays loaded, since
    // FailedToShow does not clear that flag.
    Raise(unit, AdEvent::FailedToShow);
    return;
  }
  ShownUnits.push_back(unit);
  Placements.push_back(placement);
  Ads[unit].Loaded = false;  // a shown ad is spent
  OnScreen = unit;
}

void TestAdService::Detach(AdUnit unit) {
  Record("Detach", unit);
  // Only the handler goes: the ad stays, and later events still change its state without telling
  // anyone.
  if (auto found = Ads.find(unit); found != Ads.end()) found->second.OnEvent = {};
}

void TestAdService::Destroy(AdUnit unit) {
  Record("Destroy", unit);
  if (unit == AdUnit::Banner) {
    Banner.reset();
    return;
  }
  Ads.erase(unit);
}

void TestAdService::SetLoaded(AdUnit unit) {
  Raise(unit, AdEvent::Loaded);
}

void TestAdService::Raise(AdUnit unit, AdEvent event) {
  auto found = Ads.find(unit);
  if (found == Ads.end()) return;
  if (event == AdEvent::Loaded) found->second.Loaded = true;
  if (event == AdEvent::FailedToLoad || event == AdEvent::Closed) found->second.Loaded = false;
  // Closing one unit leaves another unit's ad on screen.
  if (event == AdEvent::Closed && OnScreen == unit) OnScreen.reset();
  // The handler may request a new ad for this unit, which replaces the entry: call a copy.
  AdEventHandler handler = found->second.OnEvent;
  // Empty after Detach.
  if (handler) handler(event);
}

std::string TestAdService::UnitIdOf(AdUnit unit) const {
  // The last request outlives both Destroy and ClearRecords; a unit never requested gives an empty
  // text.
  auto found = LastRequests.find(unit);
  return found == LastRequests.end() ? std::string() : found->second.UnitId;
}

std::vector<std::string> TestAdService::KeywordsOf(AdUnit unit) const {
  auto found = LastRequests.find(unit);
  return found == LastRequests.end() ? std::vector<std::string>() : found->second.Request.Keywords;
}

std::optional<AdSize> TestAdService::BannerSize() const {
  if (!Banner) return std::nullopt;
  return Banner->Size;
}

void TestAdService::ClearRecords() {
  ShownUnits.clear();
  Placements.clear();
  RequestedUnits.clear();
  CallLog.clear();
}

}  // namespace zr
