#pragma once
// The scripted ad service of tests: shows nothing, remembers what was asked of it, and lets
// the test decide what happens: loads, failures, show failures, rewards and closes come on
// command (SetLoaded, Raise), delivered at once on the calling thread.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace zr {

class TestAdService : public AdService {
 public:
  // A show then fails at once (FailedToShow) instead of opening.
  bool RefuseShows = false;
  // Shows the player did not ask for are dropped, as a frequency cap does.
  bool CapUnasked = false;

  AdSize AdaptiveBannerSize(float width) const override { return {width, 90.0f}; }
  void LoadBanner(std::string_view unit_id, AdSize size, AdPosition position,
                  const AdRequest& request) override;
  void HideBanner() override;
  void Load(AdUnit unit, std::string_view unit_id, const AdRequest& request,
            AdEventHandler on_event) override;
  bool HasAd(AdUnit unit) const override;
  bool IsLoaded(AdUnit unit) const override;
  void Show(AdUnit unit, AdPlacement placement) override;
  void Detach(AdUnit unit) override;
  void Destroy(AdUnit unit) override;
  bool BannerOnScreen() const override { return Banner && !Banner->Hidden; }
  std::optional<AdUnit> FullScreenAd() const override { return OnScreen; }

  // The unit's ad loads (it must have been requested): the service reports it ready and
  // sends the Loaded event.
  void SetLoaded(AdUnit unit);
  // Sends any event of the unit's current ad; Loaded, FailedToLoad and Closed also change
  // what IsLoaded answers, Closed takes the ad off the screen.
  void Raise(AdUnit unit, AdEvent event);

  // Units in the order they were shown (with how), and in the order they were requested.
  const std::vector<AdUnit>& Shown() const { return ShownUnits; }
  const std::vector<AdPlacement>& ShownPlacements() const { return Placements; }
  const std::vector<AdUnit>& Requested() const { return RequestedUnits; }
  // Every call in order, as "Load rewarded1", "Destroy banner", ...
  const std::vector<std::string>& Calls() const { return CallLog; }
  // The ad unit ID and the keywords of the unit's last request.
  std::string UnitIdOf(AdUnit unit) const;
  std::vector<std::string> KeywordsOf(AdUnit unit) const;
  std::optional<AdSize> BannerSize() const;
  void ClearRecords();

 private:
  struct Ad {
    AdEventHandler OnEvent;
    bool Loaded = false;
  };
  struct BannerView {
    AdSize Size;
    bool Hidden = false;
  };
  struct RequestRecord {
    std::string UnitId;
    AdRequest Request;
  };
  void Record(std::string_view call, AdUnit unit);

  std::map<AdUnit, Ad> Ads;
  std::optional<BannerView> Banner;
  std::optional<AdUnit> OnScreen;
  std::map<AdUnit, RequestRecord> LastRequests;
  std::vector<AdUnit> ShownUnits;
  std::vector<AdPlacement> Placements;
  std::vector<AdUnit> RequestedUnits;
  std::vector<std::string> CallLog;
};

}  // namespace zr
