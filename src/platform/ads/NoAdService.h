#pragma once
// The ad service of a run without ads (--ads none): every load fails, as with no network, so
// nothing is ever shown. The failures come through the main-thread queue, as a network's would.

#include <map>
#include <memory>

#include "platform/ads/AdService.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class NoAdService : public AdService {
 public:
  explicit NoAdService(MainThreadQueue& main_thread);
  ~NoAdService() override;
  NoAdService(const NoAdService&) = delete;
  NoAdService& operator=(const NoAdService&) = delete;

  AdSize AdaptiveBannerSize(float width) const override { return {width, 0.0f}; }
  void LoadBanner(std::string_view, AdSize, AdPosition, const AdRequest&) override {
    HasBanner = true;
  }
  void HideBanner() override {}
  void Load(AdUnit unit, std::string_view unit_id, const AdRequest& request,
            AdEventHandler on_event) override;
  bool HasAd(AdUnit unit) const override;
  bool IsLoaded(AdUnit) const override { return false; }
  void Show(AdUnit unit, AdPlacement placement) override;
  void Detach(AdUnit unit) override;
  void Destroy(AdUnit unit) override;
  bool BannerOnScreen() const override { return false; }
  std::optional<AdUnit> FullScreenAd() const override { return std::nullopt; }

 private:
  struct Ad {
    AdEventHandler OnEvent;
    unsigned long Serial = 0;
  };
  void Send(AdUnit unit, AdEvent event);

  MainThreadQueue& MainThread;
  std::map<AdUnit, Ad> Ads;
  bool HasBanner = false;
  unsigned long NextSerial = 1;
  std::shared_ptr<NoAdService*> Self;
};

}  // namespace zr
