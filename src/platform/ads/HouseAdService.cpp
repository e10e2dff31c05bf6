/*
 * Imitates an ad library with timers on game time. A load only sets a due time; Wake keeps one
 * task going on the main-thread queue, and that task runs Advance for as long as something is
 * loading or on screen. State changes at once, while events are posted and matched by serial
 * number on delivery, so those of a replaced ad go nowhere. Showing a full-screen ad starts the
 * cap, which also holds back interstitials that are ready or loading.
 */
#include "platform/ads/HouseAdService.h"

#include <algorithm>

namespace zr {

// Self is a shared cell holding this object's address. Queued tasks copy the pointer to the cell
// and read the address only when they run.
HouseAdService::HouseAdService(MainThreadQueue& main_thread, const FrameTime& time,
                               const AdSettings& settings)
    : MainThread(main_thread),
      Time(time),
      LoadDelay(settings.LoadDelaySeconds),
      CapSeconds(settings.FrequencyCapSeconds),
      Self(std::make_shared<HouseAdService*>(this)) {}

// Tasks still queued keep the cell alive, find null in it and return without touching the
// destroyed service.
HouseAdService::~HouseAdService() {
  *Self = nullptr;
}

bool HouseAdService::IsRewarded(AdUnit unit) {
  return unit == AdUnit::Rewarded1 || unit == AdUnit::Rewarded2 || unit == AdUnit::Rewarded3;
}

// Width 720 gives height 100; 320 would give about 44 and is raised to 50, 1440 would give 200 and
// is cut to 180.
AdSize HouseAdService::AdaptiveBannerSize(float width) const {
  // As the phone libraries size it: 50 of 360 of the width, within 50 and 180 layout units.
  return {width, std::clamp(width * 50.0f / 360.0f, 50.0f, 180.0f)};
}

void HouseAdService::LoadBanner(std::string_view /*unit_id*/, AdSize size, AdPosition position,
                                const AdRequest& /*request*/) {
  BannerAd = BannerView{size, position, false, false, Now() + LoadDelay, NextSerial++};
  Wake();
}

void HouseAdService::HideBanner() {
  if (BannerAd) BannerAd->Hidden = true;
}

void HouseAdService::Load(AdUnit unit, std::string_view /*unit_id*/, const AdRequest& /*request*/,
                          AdEventHandler on_event) {
  if (unit == AdUnit::Banner) return;
  // The new serial makes events still queued for the previous ad miss. If that ad is on screen,
  // Current keeps it there under its old serial.
  Ads[unit] = Ad{std::move(on_event), State::Loading, Now() + LoadDelay, NextSerial++};
  Wake();
}

bool HouseAdService::HasAd(AdUnit unit) const {
  if (unit == AdUnit::Banner) return BannerAd.has_value();
  return Ads.contains(unit);
}

bool HouseAdService::IsLoaded(AdUnit unit) const {
  if (unit == AdUnit::Banner) return BannerAd && BannerAd->Loaded;
  auto found = Ads.find(unit);
  return found != Ads.end() && found->second.Stage == State::Loaded;
}

bool HouseAdService::Capped() const {
  return CapEnds && Now() < *CapEnds;
}

void HouseAdService::Show(AdUnit unit, AdPlacement placement) {
  auto found = Ads.find(unit);
  if (found == Ads.end()) return;
  Ad& ad = found->second;
  // One full-screen ad at a time, and only a loaded one.
  if (ad.Stage != State::Loaded || Current) {
    Send(unit, ad.Serial, AdEvent::FailedToShow);
    return;
  }
  // Tested after the loaded check, so an ad that is not ready reports FailedToShow even during the
  // cap, while a capped one stays loaded and silent.
  if (placement == AdPlacement::Unasked && Capped()) return;
  // Must precede StartCap, which would otherwise find a just-shown interstitial still loaded and
  // mark it failed. A spent ad cannot be shown again without a new Load.
  ad.Stage = State::Spent;
  Current = Showing{unit, ad.Serial, Now()};
  Send(unit, ad.Serial, AdEvent::Opening);
  StartCap();
  Wake();
}

void HouseAdService::StartCap() {
  if (CapSeconds <= 0.0) return;
  // Ads the player asked for start the cap too: shown at 100 with a cap of 180 seconds, it runs
  // until 280.
  CapEnds = Now() + CapSeconds;
  // No interstitial waits ready during the cap: the game would announce it.
  auto interstitial = Ads.find(AdUnit::Interstitial);
  if (interstitial != Ads.end() && interstitial->second.Stage == State::Loaded) {
    interstitial->second.Stage = State::Failed;
    Send(AdUnit::Interstitial, interstitial->second.Serial, AdEvent::FailedToLoad);
  }
}

void HouseAdService::Detach(AdUnit unit) {
  auto found = Ads.find(unit);
  // The ad keeps its stage and serial; events already queued find an empty handler and are
  // dropped.
  if (found != Ads.end()) found->second.OnEvent = {};
}

void HouseAdService::Destroy(AdUnit unit) {
  if (unit == AdUnit::Banner) {
    BannerAd.reset();
    return;
  }
  Ads.erase(unit);
}

bool HouseAdService::BannerOnScreen() const {
  return BannerAd && BannerAd->Loaded && !BannerAd->Hidden;
}

std::optional<AdUnit> HouseAdService::FullScreenAd() const {
  if (!Current) return std::nullopt;
  return Current->Unit;
}

std::optional<HouseAdService::Screen> HouseAdService::OnScreen() const {
  if (!Current) return std::nullopt;
  Screen screen;
  screen.Unit = Current->Unit;
  screen.Rewarded = IsRewarded(Current->Unit);
  screen.SecondsLeft = std::max(0.0, Current->Start + kCountdownSeconds - Now());
  // Rewarded ads can be closed at any moment, others only once the countdown has run out.
  screen.Closable = screen.Rewarded || screen.SecondsLeft <= 0.0;
  screen.Creative = Current->Serial;
  return screen;
}

AdSize HouseAdService::BannerSize() const {
  return BannerAd ? BannerAd->Size : AdSize{};
}

unsigned long HouseAdService::BannerCreative() const {
  return BannerAd ? BannerAd->Serial : 0;
}

void HouseAdService::Close() {
  std::optional<Screen> screen = OnScreen();
  if (!screen || !screen->Closable) return;
  // Sent before the reset because unit and serial are read from Current.
  Send(Current->Unit, Current->Serial, AdEvent::Closed);  // closed early: no reward
  Current.reset();
}

void HouseAdService::Send(AdUnit unit, unsigned long serial, AdEvent event) {
  MainThread.Post([self = Self, unit, serial, event] {
    HouseAdService* service = *self;
    if (!service) return;
    // Looked up on delivery, since the ad may have been replaced or destroyed after the event was
    // posted.
    auto found = service->Ads.find(unit);
    if (found == service->Ads.end() || found->second.Serial != serial) return;
    AdEventHandler handler = found->second.OnEvent;  // the handler may replace the ad
    if (handler) handler(event);
  });
}

void HouseAdService::Advance() {
  const double now = Now();
  if (BannerAd && !BannerAd->Loaded && now >= BannerAd->Due) BannerAd->Loaded = true;
  for (auto& [unit, ad] : Ads) {
    if (ad.Stage != State::Loading || now < ad.Due) continue;
    if (unit == AdUnit::Interstitial && Capped()) {
      // With the cap ending at 280 and a delay of 1, the ad is due at 281. It stays in Loading,
      // which keeps the timer task alive.
      ad.Due = *CapEnds + LoadDelay;  // no interstitial completes during the cap
      continue;
    }
    ad.Stage = State::Loaded;
    // Posting instead of calling the handler here keeps handlers from changing Ads during the
    // loop.
    Send(unit, ad.Serial, AdEvent::Loaded);
  }
  if (Current && IsRewarded(Current->Unit) && now >= Current->Start + kCountdownSeconds) {
    // Watched to the end: the reward, then the ad closes itself.
    Send(Current->Unit, Current->Serial, AdEvent::EarnedReward);
    // Posted after the reward, so the handler hears of the reward before the close.
    Send(Current->Unit, Current->Serial, AdEvent::Closed);
    Current.reset();
  }
}

bool HouseAdService::HasTimers() const {
  if (BannerAd && !BannerAd->Loaded) return true;
  // An ad on screen keeps the task running, because a rewarded one is ended by Advance.
  if (Current) return true;
  return std::any_of(Ads.begin(), Ads.end(),
                     [](const auto& entry) { return entry.second.Stage == State::Loading; });
}

void HouseAdService::Wake() {
  // At most one timer task is queued, however many loads and shows ask for it.
  if (Awake) return;
  Awake = true;
  MainThread.Post([self = Self] {
    HouseAdService* service = *self;
    if (!service) return;
    // Cleared before the last step, or the Wake there would return at once and the timers would
    // stop.
    service->Awake = false;
    service->Advance();
    if (service->HasTimers()) service->Wake();
  });
}

}  // namespace zr
