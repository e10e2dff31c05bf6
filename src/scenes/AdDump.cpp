/*
 * Writes two keys, "ads" and "house_ad", into an object the caller has already opened, reading the
 * ad manager and its service without changing them. A missing manager or service still gives the
 * full shape, with zeros, false and null.
 */
#include "scenes/AdDump.h"

#include "ads/AdManager.h"
#include "ads/HouseAd.h"
#include "platform/ads/HouseAdService.h"
#include "platform/json/JsonWriter.h"

namespace zr {

void DumpAds(JsonWriter& out) {
  const AdManager* manager = AdManager::instance;
  const AdService* service = manager ? manager->Service() : nullptr;
  out.Key("ads");
  out.BeginObject();
  out.Key("slots");
  out.BeginArray();
  out.Int(manager ? static_cast<std::int64_t>(manager->etat_Reward1) : 0);
  out.Int(manager ? static_cast<std::int64_t>(manager->etat_Reward2) : 0);
  out.Int(manager ? static_cast<std::int64_t>(manager->etat_Reward3) : 0);
  out.EndArray();
  out.Key("interstitial");
  out.Bool(manager && manager->InterstitielLoaded);
  out.Key("banner");
  out.Bool(service && service->BannerOnScreen());
  out.Key("showing");
  if (std::optional<AdUnit> showing = service ? service->FullScreenAd() : std::nullopt)
    out.String(AdUnitName(*showing));
  else
    out.Null();
  out.EndObject();

  out.Key("house_ad");
  // The cast gives null both for no service and for a service of another kind, so either ends as a
  // null "house_ad".
  const auto* house = dynamic_cast<const HouseAdService*>(service);
  std::optional<HouseAdService::Screen> screen = house ? house->OnScreen() : std::nullopt;
  if (!screen) {
    // The key is already written, so a value must follow before returning.
    out.Null();
    return;
  }
  out.BeginObject();
  out.Key("countdown");
  out.Int(HouseAd::CountdownShown(screen->SecondsLeft));
  out.Key("closable");
  out.Bool(screen->Closable);
  out.EndObject();
}

}  // namespace zr
