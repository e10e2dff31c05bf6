#pragma once
// The app-wide ad controller, as the game sees it: the readiness of its three rewarded slots
// and its interstitial, the order in which an ad is chosen, the show operations, the banner
// request, and the help panel it shows after an ad when a hint was asked for.
// The first manager registers itself in `instance` and survives scene loads.
//
// A closed, shown-and-failed or rewarded ad is replaced by a fresh request at once; a failed
// load is retried after a delay that grows from 1 s to 60 s (RetryBackoff), and slots that are
// not ready are requested again every 100 s. The ad unit IDs and the request keyword are the
// ad settings, handed over with the scene (Configure).

#include <cstdint>
#include <string>

#include "ads/RetryBackoff.h"
#include "platform/ads/AdService.h"
#include "platform/runtime/Component.h"

namespace zr {

struct AdSettings;

enum class Etat_Reward1 : std::int32_t {
  Not_Selected = 0,
  Loaded = 1,
  Closed = 2,
  Opened = 3,
  Rewarded = 4,
  Failed_To_Shown = 5,
  Failed_To_Load = 6
};
enum class Etat_Reward2 : std::int32_t {
  Not_Selected = 0,
  Loaded = 1,
  Closed = 2,
  Opened = 3,
  Rewarded = 4,
  Failed_To_Shown = 5,
  Failed_To_Load = 6
};
enum class Etat_Reward3 : std::int32_t {
  Not_Selected = 0,
  Loaded = 1,
  Closed = 2,
  Opened = 3,
  Rewarded = 4,
  Failed_To_Shown = 5,
  Failed_To_Load = 6
};

// Which ad the show order picks.
enum class AdChoice { None, Reward3, Reward2, Reward1, Interstitial };

class AdManager : public ComponentOf<AdManager> {
 public:
  static constexpr std::string_view kClassName = "AdManager";
  std::span<const Operation> Operations() const override;

  static AdManager* instance;
  static void ResetStatics();  // tests: back to a fresh process

  Etat_Reward1 etat_Reward1 = Etat_Reward1::Not_Selected;
  Etat_Reward2 etat_Reward2 = Etat_Reward2::Not_Selected;
  Etat_Reward3 etat_Reward3 = Etat_Reward3::Not_Selected;

  // Ad configuration: set with the scene from the ad settings (Configure).
  std::string idApp;
  std::string idBanner;
  std::string idInterstitial;
  std::string idReward;
  std::string idReward2;
  std::string idReward3;
  std::string RequestKeyword;

  bool InterstitielLoaded = false;
  GameObject* AideOuPanel = nullptr;

  // Seconds left before slots that are not Loaded are requested again.
  static constexpr float kReRequestSeconds = 100.0f;
  float ads = 0.0f;

  void Configure(const AdSettings& settings);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RequestBannerAd();
  void DestroyBannerAd();
  void RequestInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadRewardedAd2();
  void RequestAndLoadRewardedAd3();
  // Scene buttons: the player asks for the ad.
  void ShowRewardedAd();
  void ShowRewardedAd2();
  void ShowRewardedAd3();

  // The show order: rewarded slot 3, 2, 1 when Loaded, then the interstitial when loaded.
  AdChoice ChooseAd() const;
  void Show(AdChoice choice, AdPlacement placement);
  // Shows the first ready ad of the show order; false when none is ready. Never waits. Ads
  // the player did not ask for may be refused by the service's frequency cap.
  bool ShowAdInOrder(AdPlacement placement = AdPlacement::Unasked);

  // The service the ads come from; null in a run without one.
  AdService* Service() const;
  // The pending retry of a failed load, for tests: 0 the interstitial, 1 to 3 the slots.
  const RetryBackoff& Retry(int unit) const { return Retries[static_cast<std::size_t>(unit)]; }

 private:
  // One rewarded slot's six handlers, bound to its ad (the slot table).
  struct SlotHandlers {
    void (AdManager::*OnLoaded)();
    void (AdManager::*OnFailedToLoad)();
    void (AdManager::*OnOpening)();
    void (AdManager::*OnFailedToShow)();
    void (AdManager::*OnClosed)();
    void (AdManager::*OnEarnedReward)();
  };
  static const SlotHandlers kSlotHandlers[3];

  AdRequest CreateAdRequest() const;
  AdRequest AdRequestBuild() const;
  void CloseHelpOu();

  void OnInterstitialLoaded();
  void OnInterstitialFailedToLoad();
  void OnInterstitialOpening();
  void OnInterstitialClosed();

  void OnAdLoadedEvent();
  void OnAdFailedToLoadEvent();
  void OnAdOpeningEvent();
  void OnAdFailedToShowEvent();
  void OnAdClosedEvent();
  void OnUserEarnedRewardEvent();
  void OnAdLoadedEvent2();
  void OnAdFailedToLoadEvent2();
  void OnAdOpeningEvent2();
  void OnAdFailedToShowEvent2();
  void OnAdClosedEvent2();
  void OnUserEarnedRewardEvent2();
  void OnAdLoadedEvent3();
  void OnAdFailedToLoadEvent3();
  void OnAdOpeningEvent3();
  void OnAdFailedToShowEvent3();
  void OnAdClosedEvent3();
  void OnUserEarnedRewardEvent3();

  // What the slot's handlers share: slot is 1, 2 or 3.
  void SetSlotState(int slot, AdEvent event);
  void RequestSlot(int slot);
  void ShowSlot(int slot, AdPlacement placement);
  void SlotLoaded(int slot);
  void SlotFailedToLoad(int slot);
  void SlotEarnedReward(int slot);
  void ShowInterstitial(AdPlacement placement);
  void RetryDueLoads();
  double Now() const;
  // After an ad paid for a hint: the help panel for 2 s.
  void ShowHelpAfterAd();

  RetryBackoff Retries[4];
};

}  // namespace zr
