#pragma once
// The desktop's ad service: the game's own ads, promoting its sister editions and its store
// page. It behaves as an ad network would, on the game's clock: an ad "loads" after a short
// delay; a banner shows once loaded; an interstitial is on screen until the player closes it,
// which he may after 5 s; a rewarded ad runs a 5 s countdown, grants its reward when the
// countdown ends and then closes itself, and closing it early gives no reward.
//
// Frequency cap: once a full-screen ad has been on screen, ads the player did not ask for are
// refused for FrequencyCapSeconds. Meanwhile no interstitial loads (one that had loaded is
// withdrawn as a failed load, and a new one completes only after the cap), so the game never
// announces one; rewarded ads keep loading, for the hints the player asks for.
//
// This service only keeps the state; the game draws it (OnScreen, BannerShown) and passes the
// player's close on (Close). Events go through the main-thread queue; the clock is the
// runtime's frame time, read while timers are pending by a task re-posted to that queue.

#include <map>
#include <memory>
#include <optional>

#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class HouseAdService : public AdService {
 public:
  static constexpr double kCountdownSeconds = 5.0;

  HouseAdService(MainThreadQueue& main_thread, const FrameTime& time, const AdSettings& settings);
  ~HouseAdService() override;
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  AdSize AdaptiveBannerSize(float width) const override;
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
  bool BannerOnScreen() const override;
  std::optional<AdUnit> FullScreenAd() const override;

  // The full-screen ad on screen. Creative numbers grow with every ad: the game picks what to
  // draw from them.
  struct Screen {
    AdUnit Unit = AdUnit::Interstitial;
    bool Rewarded = false;
    double SecondsLeft = 0.0;  // of the countdown
    bool Closable = false;     // an interstitial once its countdown is over; a rewarded ad always
    unsigned long Creative = 0;
  };
  std::optional<Screen> OnScreen() const;
  // The banner's size and creative number; meaningful while BannerOnScreen().
  AdSize BannerSize() const;
  unsigned long BannerCreative() const;
  // The player's close button; ignored while the ad may not be closed yet.
  void Close();
  // Whether ads the player did not ask for are refused now.
  bool Capped() const;

 private:
  enum class State { Loading, Loaded, Failed, Spent };
  struct Ad {
    AdEventHandler OnEvent;
    State Stage = State::Loading;
    double Due = 0.0;  // when a loading ad completes
    unsigned long Serial = 0;
  };
  struct BannerView {
    AdSize Size;
    AdPosition Position = AdPosition::Bottom;
    bool Loaded = false;
    bool Hidden = false;
    double Due = 0.0;
    unsigned long Serial = 0;
  };
  struct Showing {
    AdUnit Unit = AdUnit::Interstitial;
    unsigned long Serial = 0;
    double Start = 0.0;
  };

  double Now() const { return Time.UnscaledTime; }
  static bool IsRewarded(AdUnit unit);
  // The event of ad `serial` of that unit, delivered from the queue; dropped when that ad is
  // gone or detached by then.
  void Send(AdUnit unit, unsigned long serial, AdEvent event);
  void Advance();
  bool HasTimers() const;
  void Wake();
  void StartCap();

  MainThreadQueue& MainThread;
  const FrameTime& Time;
  double LoadDelay;
  double CapSeconds;
  std::map<AdUnit, Ad> Ads;
  std::optional<BannerView> BannerAd;
  std::optional<Showing> Current;
  std::optional<double> CapEnds;
  unsigned long NextSerial = 1;
  bool Awake = false;  // a pump is queued
  // Queued work of a destroyed service must not touch it.
  std::shared_ptr<HouseAdService*> Self;
};

}  // namespace zr
