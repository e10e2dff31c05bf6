#pragma once
// The ad service of tests and headless runs: shows nothing, remembers what was asked of it,
// and lets the caller decide what loads. Events are delivered at once, on the calling thread.

#include <map>
#include <vector>

#include "platform/ads/AdService.h"

namespace zr {

class TestAdService : public AdService {
 public:
  // When true, every ad reports loaded as soon as it is requested (headless play).
  bool LoadOnRequest = false;

  void Load(AdUnit unit, std::string_view unit_id, AdEventHandler on_event) override;
  bool HasAd(AdUnit unit) const override;
  bool IsLoaded(AdUnit unit) const override;
  void Show(AdUnit unit) override;
  void Destroy(AdUnit unit) override;

  // The unit's ad loads (it must have been requested): the service reports it ready and
  // sends the Loaded event.
  void SetLoaded(AdUnit unit);
  // Sends any event of the unit's current ad; Loaded, FailedToLoad and Closed also change
  // what IsLoaded answers.
  void Raise(AdUnit unit, AdEvent event);

  // Units in the order they were shown, and in the order they were requested.
  const std::vector<AdUnit>& Shown() const { return ShownUnits; }
  const std::vector<AdUnit>& Requested() const { return RequestedUnits; }
  void ClearRecords();

 private:
  struct Ad {
    AdEventHandler OnEvent;
    bool Loaded = false;
  };
  std::map<AdUnit, Ad> Ads;
  std::vector<AdUnit> ShownUnits;
  std::vector<AdUnit> RequestedUnits;
};

}  // namespace zr
