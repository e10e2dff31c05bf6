#pragma once
// The app-wide ad controller, as the game sees it: the readiness of its three rewarded slots
// and its interstitial, the order in which an ad is chosen, the show operations, the banner
// request, and the help panel it shows after an ad when a hint was asked for.
// The first manager registers itself in `instance` and survives scene loads.
//
// Every failed, closed or rewarded ad is replaced by a fresh request at once, slots that are not
// ready are requested again every 100 s, and an ad that paid for a hint shows the help panel.

#include <cstdint>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/runtime/Component.h"

namespace zr {

enum class Etat_Reward1 : std::int32_t {
  Not_Selected = 0, Loaded = 1, Closed = 2, Opened = 3, Rewarded = 4, Failed_To_Shown = 5, Failed_To_Load = 6
};
enum class Etat_Reward2 : std::int32_t {
  Not_Selected = 0, Loaded = 1, Closed = 2, Opened = 3, Rewarded = 4, Failed_To_Shown = 5, Failed_To_Load = 6
};
enum class Etat_Reward3 : std::int32_t {
  Not_Selected = 0, Loaded = 1, Closed = 2, Opened = 3, Rewarded = 4, Failed_To_Shown = 5, Failed_To_Load = 6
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
  bool InterstitielLoaded = false;
  GameObject* AideOuPanel = nullptr;

  // Ad unit IDs: scene settings.
  std::string idApp;
  std::string idBanner;
  std::string idInterstitial;
  std::string idReward;
  std::string idReward2;
  std::string idReward3;

  // Seconds left before slots that are not Loaded are requested again.
  static constexpr float kReRequestSeconds = 100.0f;
  float ads = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RequestBannerAd();
  void RequestInterstitialAd();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadRewardedAd2();
  void RequestAndLoadRewardedAd3();
  void ShowInterstitialAd();
  void ShowRewardedAd();
  void ShowRewardedAd2();
  void ShowRewardedAd3();
  void CloseHelpOu();

  // The show order: rewarded slot 3, 2, 1 when Loaded, then the interstitial when loaded.
  AdChoice ChooseAd() const;
  void Show(AdChoice choice);
  // Shows the first ready ad of the show order; false when none is ready. Never waits.
  bool ShowAdInOrder();

 private:
  AdService* Service() const;
  void RequestSlot(int slot);
  // After an ad paid for a hint: the help panel for 2 s.
  void ShowHelpAfterAd();
  void OnRewardedEvent(int slot, AdEvent event);
  void OnInterstitialEvent(AdEvent event);
};

}  // namespace zr
