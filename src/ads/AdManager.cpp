#include "ads/AdManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/Demarage.h"

namespace zr {

AdManager* AdManager::instance = nullptr;

void AdManager::ResetStatics() { instance = nullptr; }

std::span<const Operation> AdManager::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(AdManager, RequestBannerAd),
      ZR_OPERATION(AdManager, RequestInterstitialAd),
      ZR_OPERATION(AdManager, RequestAndLoadRewardedAd),
      ZR_OPERATION(AdManager, RequestAndLoadRewardedAd2),
      ZR_OPERATION(AdManager, RequestAndLoadRewardedAd3),
      ZR_OPERATION(AdManager, ShowInterstitialAd),
      ZR_OPERATION(AdManager, ShowRewardedAd),
      ZR_OPERATION(AdManager, ShowRewardedAd2),
      ZR_OPERATION(AdManager, ShowRewardedAd3),
      ZR_OPERATION(AdManager, CloseHelpOu),
  };
  return kOperations;
}

void AdManager::Awake() {
  if (instance != nullptr) return;
  instance = this;
  if (gameObject().Parent() == nullptr) runtime().DontDestroyOnLoad(gameObject());
}

void AdManager::Start() {
  if (instance != this) return;  // the service holds one ad per unit: only the registered manager loads
  RequestBannerAd();
  RequestInterstitialAd();
  RequestAndLoadRewardedAd();
  RequestAndLoadRewardedAd2();
  RequestAndLoadRewardedAd3();
  ads = kReRequestSeconds;
}

void AdManager::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  // The ads' handlers point at this manager.
  if (AdService* ads = Service())
    for (AdUnit unit : {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded1, AdUnit::Rewarded2, AdUnit::Rewarded3})
      ads->Destroy(unit);
}

AdService* AdManager::Service() const { return runtime().services().Ads; }

void AdManager::RequestBannerAd() {
  if (AdService* ads = Service()) {
    ads->Destroy(AdUnit::Banner);
    ads->Load(AdUnit::Banner, idBanner, {});
  }
}

void AdManager::RequestInterstitialAd() {
  InterstitielLoaded = false;
  if (AdService* ads = Service())
    ads->Load(AdUnit::Interstitial, idInterstitial, [this](AdEvent event) { OnInterstitialEvent(event); });
}

void AdManager::RequestAndLoadRewardedAd() {
  if (AdService* ads = Service())
    ads->Load(AdUnit::Rewarded1, idReward, [this](AdEvent event) { OnRewardedEvent(1, event); });
}

void AdManager::RequestAndLoadRewardedAd2() {
  if (AdService* ads = Service())
    ads->Load(AdUnit::Rewarded2, idReward2, [this](AdEvent event) { OnRewardedEvent(2, event); });
}

void AdManager::RequestAndLoadRewardedAd3() {
  if (AdService* ads = Service())
    ads->Load(AdUnit::Rewarded3, idReward3, [this](AdEvent event) { OnRewardedEvent(3, event); });
}

void AdManager::ShowInterstitialAd() {
  AdService* ads = Service();
  if (ads && ads->IsLoaded(AdUnit::Interstitial)) ads->Show(AdUnit::Interstitial);
}

void AdManager::ShowRewardedAd() {
  AdService* ads = Service();
  if (ads && ads->HasAd(AdUnit::Rewarded1)) ads->Show(AdUnit::Rewarded1);
}

void AdManager::ShowRewardedAd2() {
  AdService* ads = Service();
  if (ads && ads->HasAd(AdUnit::Rewarded2)) ads->Show(AdUnit::Rewarded2);
}

void AdManager::ShowRewardedAd3() {
  AdService* ads = Service();
  if (ads && ads->HasAd(AdUnit::Rewarded3)) ads->Show(AdUnit::Rewarded3);
}

void AdManager::CloseHelpOu() {
  if (AideOuPanel) AideOuPanel->SetActive(false);
}

AdChoice AdManager::ChooseAd() const {
  if (etat_Reward3 == Etat_Reward3::Loaded) return AdChoice::Reward3;
  if (etat_Reward2 == Etat_Reward2::Loaded) return AdChoice::Reward2;
  if (etat_Reward1 == Etat_Reward1::Loaded) return AdChoice::Reward1;
  if (InterstitielLoaded) return AdChoice::Interstitial;
  return AdChoice::None;
}

void AdManager::Show(AdChoice choice) {
  switch (choice) {
    case AdChoice::Reward3: ShowRewardedAd3(); break;
    case AdChoice::Reward2: ShowRewardedAd2(); break;
    case AdChoice::Reward1: ShowRewardedAd(); break;
    case AdChoice::Interstitial: ShowInterstitialAd(); break;
    case AdChoice::None: break;
  }
}

bool AdManager::ShowAdInOrder() {
  AdChoice choice = ChooseAd();
  Show(choice);
  return choice != AdChoice::None;
}

namespace {
// The three slot enumerations share their members; this maps an event onto any of them.
template <class Etat>
Etat StateAfter(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: return Etat::Loaded;
    case AdEvent::FailedToLoad: return Etat::Failed_To_Load;
    case AdEvent::Opening: return Etat::Opened;
    case AdEvent::FailedToShow: return Etat::Failed_To_Shown;
    case AdEvent::Closed: return Etat::Closed;
    case AdEvent::EarnedReward: return Etat::Rewarded;
  }
  return Etat::Not_Selected;
}
}  // namespace

void AdManager::Update() {
  if (instance != this) return;
  // A slot stuck in any state but Loaded gets a fresh ad at least this often.
  if (ads > 0) {
    ads -= static_cast<float>(runtime().Time().DeltaTime);
    return;
  }
  if (etat_Reward3 != Etat_Reward3::Loaded) RequestAndLoadRewardedAd3();
  if (etat_Reward2 != Etat_Reward2::Loaded) RequestAndLoadRewardedAd2();
  if (etat_Reward1 != Etat_Reward1::Loaded) RequestAndLoadRewardedAd();
  ads = kReRequestSeconds;
}

void AdManager::RequestSlot(int slot) {
  if (slot == 1) RequestAndLoadRewardedAd();
  if (slot == 2) RequestAndLoadRewardedAd2();
  if (slot == 3) RequestAndLoadRewardedAd3();
}

void AdManager::ShowHelpAfterAd() {
  if (!Demarage::PlayerWhantHelp || !AideOuPanel) return;
  AideOuPanel->SetActive(true);
  Invoke("CloseHelpOu", 2.0);
}

void AdManager::OnRewardedEvent(int slot, AdEvent event) {
  if (slot == 1) etat_Reward1 = StateAfter<Etat_Reward1>(event);
  if (slot == 2) etat_Reward2 = StateAfter<Etat_Reward2>(event);
  if (slot == 3) etat_Reward3 = StateAfter<Etat_Reward3>(event);
  switch (event) {
    case AdEvent::Loaded:
    case AdEvent::Opening: break;
    case AdEvent::FailedToLoad:
    case AdEvent::FailedToShow:
    case AdEvent::Closed: RequestSlot(slot); break;
    case AdEvent::EarnedReward:
      // The next request replaces the spent ad, whose later events (its closing) no longer
      // reach the slot.
      ShowHelpAfterAd();
      RequestSlot(slot);
      break;
  }
}

void AdManager::OnInterstitialEvent(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: InterstitielLoaded = true; break;
    case AdEvent::FailedToLoad:
      log::Info("Inter Failed");
      InterstitielLoaded = false;
      RequestInterstitialAd();
      break;
    case AdEvent::Opening: log::Info("Inter Opened"); break;
    case AdEvent::Closed:
      log::Info("Inter Closed");
      InterstitielLoaded = false;
      ShowHelpAfterAd();
      RequestInterstitialAd();
      break;
    case AdEvent::FailedToShow:
    case AdEvent::EarnedReward: break;
  }
}

}  // namespace zr
