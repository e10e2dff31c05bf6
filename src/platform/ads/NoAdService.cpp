/*
 * Turns a load or show of a full-screen unit into a failure event posted to the main-thread queue,
 * addressed by unit and serial so that it reaches only the ad it was meant for.
 */
#include "platform/ads/NoAdService.h"

namespace zr {

NoAdService::NoAdService(MainThreadQueue& main_thread)
    : MainThread(main_thread), Self(std::make_shared<NoAdService*>(this)) {}

NoAdService::~NoAdService() {
  *Self = nullptr;
}

void NoAdService::Load(AdUnit unit, std::string_view /*unit_id*/, const AdRequest& /*request*/,
                       AdEventHandler on_event) {
  if (unit == AdUnit::Banner) return;
  Ads[unit] = Ad{std::move(on_event), NextSerial++};
  Send(unit, AdEvent::FailedToLoad);
}

bool NoAdService::HasAd(AdUnit unit) const {
  if (unit == AdUnit::Banner) return HasBanner;
  return Ads.contains(unit);
}

void NoAdService::Show(AdUnit unit, AdPlacement /*placement*/) {
  Send(unit, AdEvent::FailedToShow);
}

void NoAdService::Detach(AdUnit unit) {
  auto found = Ads.find(unit);
  if (found != Ads.end()) found->second.OnEvent = {};
}

void NoAdService::Destroy(AdUnit unit) {
  if (unit == AdUnit::Banner) {
    HasBanner = false;
    return;
  }
  Ads.erase(unit);
}

void NoAdService::Send(AdUnit unit, AdEvent event) {
  auto found = Ads.find(unit);
  if (found == Ads.end()) return;
  // The task holds the shared cell, not the service: once the destructor has nulled it, the task
  // does nothing. If a second Load replaces serial 1 by serial 2, the event for 1 is dropped.
  MainThread.Post([self = Self, unit, serial = found->second.Serial, event] {
    NoAdService* service = *self;
    if (!service) return;
    auto ad = service->Ads.find(unit);
    if (ad == service->Ads.end() || ad->second.Serial != serial) return;
    // Called through a copy, since the handler may Load or Destroy this unit and so free the
    // stored one.
    AdEventHandler handler = ad->second.OnEvent;
    if (handler) handler(event);
  });
}

}  // namespace zr
