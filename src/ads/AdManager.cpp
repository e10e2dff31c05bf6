/*
 * Requests ads from the ad service, turns its events into states and picks what to show from them.
 * For a rewarded slot, RequestSlot starts the load, the handler table routes each event to the
 * slot's own handler, and that handler sets the state and either requests the next ad or schedules
 * a retry. Update runs the retries that are due and, more rarely, a sweep over slots that are not
 * Loaded. Configure has to run before Start, which already sends the unit IDs and the keyword.
 */
#include "ads/AdManager.h"

#include "platform/ads/AdSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ScreenMapping.h"
#include "shell/Demarage.h"

namespace zr {
namespace {

// The interstitial's index in Retries. The slots use 1 to 3, so a slot number is its own index
// there, while kSlotHandlers counts from 0.
constexpr int kInterstitialRetry = 0;

// Any number other than 2 or 3 gives the first slot's unit.
AdUnit SlotUnit(int slot) {
  if (slot == 2) return AdUnit::Rewarded2;
  if (slot == 3) return AdUnit::Rewarded3;
  return AdUnit::Rewarded1;
}

// The three slot enumerations share their members; this maps an event onto any of them.
template <class Etat>
Etat StateAfter(AdEvent event) {
  // Each listed event returns from its case; Not_Selected remains for a value outside them.
  switch (event) {
    case AdEvent::Loaded:
      return Etat::Loaded;
    case AdEvent::FailedToLoad:
      return Etat::Failed_To_Load;
    case AdEvent::Opening:
      return Etat::Opened;
    case AdEvent::FailedToShow:
      return Etat::Failed_To_Shown;
    case AdEvent::Closed:
      return Etat::Closed;
    case AdEvent::EarnedReward:
      return Etat::Rewarded;
  }
  return Etat::Not_Selected;
}

}  // namespace

AdManager* AdManager::instance = nullptr;

// Forgets the pointer only: the manager and its ads are not destroyed.
void AdManager::ResetStatics() {
  instance = nullptr;
}

// Indexed by slot minus 1. The entries are positional and all six members have the same pointer
// type, so two handlers in the wrong order would still compile; keep the order of SlotHandlers.
const AdManager::SlotHandlers AdManager::kSlotHandlers[3] = {
    {&AdManager::OnAdLoadedEvent, &AdManager::OnAdFailedToLoadEvent, &AdManager::OnAdOpeningEvent,
     &AdManager::OnAdFailedToShowEvent, &AdManager::OnAdClosedEvent,
     &AdManager::OnUserEarnedRewardEvent},
    {&AdManager::OnAdLoadedEvent2, &AdManager::OnAdFailedToLoadEvent2,
     &AdManager::OnAdOpeningEvent2, &AdManager::OnAdFailedToShowEvent2,
     &AdManager::OnAdClosedEvent2, &AdManager::OnUserEarnedRewardEvent2},
    {&AdManager::OnAdLoadedEvent3, &AdManager::OnAdFailedToLoadEvent3,
     &AdManager::OnAdOpeningEvent3, &AdManager::OnAdFailedToShowEvent3,
     &AdManager::OnAdClosedEvent3, &AdManager::OnUserEarnedRewardEvent3},
};

std::span<const Operation> AdManager::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(AdManager, RequestBannerAd),
      ZR_OPERATION(AdManager, DestroyBannerAd),
      ZR_OPERATION(AdManager, RequestInterstitialAd),
      ZR_OPERATION(AdManager, ShowInterstitialAd),
      ZR_OPERATION(AdManager, DestroyInterstitialAd),
      ZR_OPERATION(AdManager, RequestAndLoadRewardedAd),
      ZR_OPERATION(AdManager, RequestAndLoadRewardedAd2),
      ZR_OPERATION(AdManager, RequestAndLoadRewardedAd3),
      ZR_OPERATION(AdManager, ShowRewardedAd),
      ZR_OPERATION(AdManager, ShowRewardedAd2),
      ZR_OPERATION(AdManager, ShowRewardedAd3),
      ZR_OPERATION(AdManager, CloseHelpOu),
  };
  return kOperations;
}

// Only stores the values. A change made after Start reaches the service with the next request of
// each unit.
void AdManager::Configure(const AdSettings& settings) {
  idApp = settings.idApp;
  idBanner = settings.idBanner;
  idInterstitial = settings.idInterstitial;
  idReward = settings.idReward;
  idReward2 = settings.idReward2;
  idReward3 = settings.idReward3;
  RequestKeyword = settings.RequestKeyword;
}

void AdManager::Awake() {
  // A later manager stays unregistered, and its Start, Update and OnDestroy then return early.
  if (instance != nullptr) return;
  instance = this;
  // Only a root object is marked to outlive its scene; a manager under a parent gets no mark of
  // its own.
  if (gameObject().Parent() == nullptr) runtime().DontDestroyOnLoad(gameObject());
}

void AdManager::Start() {
  if (instance != this)
    return;  // the service holds one ad per unit: only the registered manager loads
  RequestBannerAd();
  RequestInterstitialAd();
  RequestAndLoadRewardedAd();
  RequestAndLoadRewardedAd2();
  RequestAndLoadRewardedAd3();
  // Starts the countdown full, so that the sweep in Update leaves the loads just requested 100 s
  // to finish.
  ads = kReRequestSeconds;
}

void AdManager::OnDestroy() {
  // The units belong to the registered manager, so the end of another one must not destroy them.
  if (instance != this) return;
  instance = nullptr;
  // The ads' handlers point at this manager.
  if (AdService* service = Service())
    for (AdUnit unit : {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded1, AdUnit::Rewarded2,
                        AdUnit::Rewarded3})
      service->Destroy(unit);
}

AdService* AdManager::Service() const {
  return runtime().services().Ads;
}

// Retry times are measured on the unscaled clock, whereas the countdown in Update is reduced by
// DeltaTime.
double AdManager::Now() const {
  return runtime().Time().UnscaledTime;
}

AdRequest AdManager::CreateAdRequest() const {
  return AdRequestBuilder().AddKeyword(RequestKeyword).Build();
}

// The plain request without a keyword, used for the banner; the interstitial and the rewarded
// slots send RequestKeyword.
AdRequest AdManager::AdRequestBuild() const {
  return AdRequestBuilder().Build();
}

// ---- banner ---------------------------------------------------------------------------------

void AdManager::RequestBannerAd() {
  AdService* service = Service();
  if (!service) return;
  const AdSize size = service->AdaptiveBannerSize(ScreenMapping::kLayoutWidth);
  // The old banner goes first, since the service holds one ad per unit.
  if (service->HasAd(AdUnit::Banner)) service->Destroy(AdUnit::Banner);
  service->LoadBanner(idBanner, size, AdPosition::Bottom, AdRequestBuild());
}

void AdManager::DestroyBannerAd() {
  if (AdService* service = Service()) {
    service->HideBanner();
    service->Destroy(AdUnit::Banner);
  }
}

// ---- interstitial ---------------------------------------------------------------------------

void AdManager::RequestInterstitialAd() {
  // Cleared before anything else, so that ChooseAd passes over the interstitial until the new ad
  // reports Loaded, even when there is no service.
  InterstitielLoaded = false;
  // This request replaces a pending retry, which would otherwise come due later and destroy the ad
  // loaded here.
  Retries[kInterstitialRetry].Cancel();
  AdService* service = Service();
  if (!service) return;
  if (service->HasAd(AdUnit::Interstitial)) service->Destroy(AdUnit::Interstitial);
  service->Load(AdUnit::Interstitial, idInterstitial, CreateAdRequest(), [this](AdEvent event) {
    switch (event) {
      case AdEvent::Loaded:
        OnInterstitialLoaded();
        break;
      case AdEvent::FailedToLoad:
        OnInterstitialFailedToLoad();
        break;
      case AdEvent::Opening:
        OnInterstitialOpening();
        break;
      case AdEvent::Closed:
        OnInterstitialClosed();
        break;
      case AdEvent::FailedToShow:
      case AdEvent::EarnedReward:
        break;  // no handler is attached for these
    }
  });
}

void AdManager::ShowInterstitialAd() {
  ShowInterstitial(AdPlacement::Asked);
}

// Asks the service itself whether the ad is loaded; InterstitielLoaded is what ChooseAd goes by.
void AdManager::ShowInterstitial(AdPlacement placement) {
  AdService* service = Service();
  if (service && service->IsLoaded(AdUnit::Interstitial))
    service->Show(AdUnit::Interstitial, placement);
}

void AdManager::DestroyInterstitialAd() {
  AdService* service = Service();
  if (service && service->HasAd(AdUnit::Interstitial)) service->Destroy(AdUnit::Interstitial);
}

void AdManager::OnInterstitialLoaded() {
  InterstitielLoaded = true;
  Retries[kInterstitialRetry].Succeeded();
}

void AdManager::OnInterstitialFailedToLoad() {
  log::Info("Inter Failed");
  InterstitielLoaded = false;
  // Only notes the failure and its time; RetryDueLoads sends the new request once the delay is
  // over.
  Retries[kInterstitialRetry].Failed(Now());
}

void AdManager::OnInterstitialOpening() {
  log::Info("Inter Opened");
}

void AdManager::OnInterstitialClosed() {
  log::Info("Inter Closed");
  InterstitielLoaded = false;
  // The interstitial has no reward event, so its closing is the moment for the help panel.
  ShowHelpAfterAd();
  RequestInterstitialAd();
}

// ---- rewarded slots -------------------------------------------------------------------------

void AdManager::RequestSlot(int slot) {
  // The slot's state is left alone here: after a closed ad it stays Closed until the new load
  // reports Loaded or Failed_To_Load. Without a service the retry is cancelled and nothing is
  // loaded, so the sweep in Update is what tries again.
  Retries[slot].Cancel();
  AdService* service = Service();
  if (!service) return;
  // The callback below captures this reference and runs after the method has returned. That works
  // because it refers to an element of the static table, not to a local copy. Slot 2, for example,
  // takes entry 1 and idReward2.
  const SlotHandlers& handlers = kSlotHandlers[slot - 1];
  service->Load(SlotUnit(slot),
                slot == 1   ? idReward
                : slot == 2 ? idReward2
                            : idReward3,
                CreateAdRequest(), [this, &handlers](AdEvent event) {
                  switch (event) {
                    case AdEvent::Loaded:
                      (this->*handlers.OnLoaded)();
                      break;
                    case AdEvent::FailedToLoad:
                      (this->*handlers.OnFailedToLoad)();
                      break;
                    case AdEvent::Opening:
                      (this->*handlers.OnOpening)();
                      break;
                    case AdEvent::FailedToShow:
                      (this->*handlers.OnFailedToShow)();
                      break;
                    case AdEvent::Closed:
                      (this->*handlers.OnClosed)();
                      break;
                    case AdEvent::EarnedReward:
                      (this->*handlers.OnEarnedReward)();
                      break;
                  }
                });
}

void AdManager::RequestAndLoadRewardedAd() {
  RequestSlot(1);
}
void AdManager::RequestAndLoadRewardedAd2() {
  RequestSlot(2);
}
void AdManager::RequestAndLoadRewardedAd3() {
  RequestSlot(3);
}

// Needs only an ad in the slot's unit and does not look at the slot's state; ChooseAd checks that
// for the show order.
void AdManager::ShowSlot(int slot, AdPlacement placement) {
  AdService* service = Service();
  if (service && service->HasAd(SlotUnit(slot))) service->Show(SlotUnit(slot), placement);
}

void AdManager::ShowRewardedAd() {
  ShowSlot(1, AdPlacement::Asked);
}
void AdManager::ShowRewardedAd2() {
  ShowSlot(2, AdPlacement::Asked);
}
void AdManager::ShowRewardedAd3() {
  ShowSlot(3, AdPlacement::Asked);
}

// The three states have different enum types, so each slot needs its own assignment; a number
// outside 1 to 3 changes nothing.
void AdManager::SetSlotState(int slot, AdEvent event) {
  if (slot == 1) etat_Reward1 = StateAfter<Etat_Reward1>(event);
  if (slot == 2) etat_Reward2 = StateAfter<Etat_Reward2>(event);
  if (slot == 3) etat_Reward3 = StateAfter<Etat_Reward3>(event);
}

void AdManager::SlotLoaded(int slot) {
  SetSlotState(slot, AdEvent::Loaded);
  Retries[slot].Succeeded();
}

void AdManager::SlotFailedToLoad(int slot) {
  SetSlotState(slot, AdEvent::FailedToLoad);
  Retries[slot].Failed(Now());
}

// The only place where a rewarded slot opens the help panel: an ad closed without a reward does
// not lead here.
void AdManager::SlotEarnedReward(int slot) {
  SetSlotState(slot, AdEvent::EarnedReward);
  // The spent ad's later events (its closing) must not reach the slot any more.
  if (AdService* service = Service()) service->Detach(SlotUnit(slot));
  ShowHelpAfterAd();
  // Must follow the Detach: the closing event, which would have asked for the next ad, no longer
  // arrives, so the request is made here.
  RequestSlot(slot);
}

void AdManager::OnAdLoadedEvent() {
  SlotLoaded(1);
}
void AdManager::OnAdFailedToLoadEvent() {
  SlotFailedToLoad(1);
}
void AdManager::OnAdOpeningEvent() {
  SetSlotState(1, AdEvent::Opening);
}
void AdManager::OnAdFailedToShowEvent() {
  SetSlotState(1, AdEvent::FailedToShow);
  // Requested at once, without the growing delay that a failed load gets.
  RequestSlot(1);
}
// Reached when the ad closes without a reward, since an earned reward detaches the ad first.
void AdManager::OnAdClosedEvent() {
  SetSlotState(1, AdEvent::Closed);
  RequestSlot(1);
}
void AdManager::OnUserEarnedRewardEvent() {
  SlotEarnedReward(1);
}

void AdManager::OnAdLoadedEvent2() {
  SlotLoaded(2);
}
void AdManager::OnAdFailedToLoadEvent2() {
  SlotFailedToLoad(2);
}
void AdManager::OnAdOpeningEvent2() {
  SetSlotState(2, AdEvent::Opening);
}
void AdManager::OnAdFailedToShowEvent2() {
  SetSlotState(2, AdEvent::FailedToShow);
  RequestSlot(2);
}
void AdManager::OnAdClosedEvent2() {
  SetSlotState(2, AdEvent::Closed);
  RequestSlot(2);
}
void AdManager::OnUserEarnedRewardEvent2() {
  SlotEarnedReward(2);
}

void AdManager::OnAdLoadedEvent3() {
  SlotLoaded(3);
}
void AdManager::OnAdFailedToLoadEvent3() {
  SlotFailedToLoad(3);
}
void AdManager::OnAdOpeningEvent3() {
  SetSlotState(3, AdEvent::Opening);
}
void AdManager::OnAdFailedToShowEvent3() {
  SetSlotState(3, AdEvent::FailedToShow);
  RequestSlot(3);
}
void AdManager::OnAdClosedEvent3() {
  SetSlotState(3, AdEvent::Closed);
  RequestSlot(3);
}
void AdManager::OnUserEarnedRewardEvent3() {
  SlotEarnedReward(3);
}

// ---- the show order and the help panel ------------------------------------------------------

AdChoice AdManager::ChooseAd() const {
  // With slots 1 and 3 both Loaded this returns Reward3; with slot 1 and the interstitial ready it
  // returns Reward1.
  if (etat_Reward3 == Etat_Reward3::Loaded) return AdChoice::Reward3;
  if (etat_Reward2 == Etat_Reward2::Loaded) return AdChoice::Reward2;
  if (etat_Reward1 == Etat_Reward1::Loaded) return AdChoice::Reward1;
  if (InterstitielLoaded) return AdChoice::Interstitial;
  return AdChoice::None;
}

void AdManager::Show(AdChoice choice, AdPlacement placement) {
  switch (choice) {
    case AdChoice::Reward3:
      ShowSlot(3, placement);
      break;
    case AdChoice::Reward2:
      ShowSlot(2, placement);
      break;
    case AdChoice::Reward1:
      ShowSlot(1, placement);
      break;
    case AdChoice::Interstitial:
      ShowInterstitial(placement);
      break;
    case AdChoice::None:
      break;
  }
}

bool AdManager::ShowAdInOrder(AdPlacement placement) {
  AdChoice choice = ChooseAd();
  Show(choice, placement);
  // True means that an ad was chosen, not that it appeared: a refusal by the service is not
  // reported back here.
  return choice != AdChoice::None;
}

void AdManager::CloseHelpOu() {
  if (AideOuPanel) AideOuPanel->SetActive(false);
}

void AdManager::ShowHelpAfterAd() {
  if (!Demarage::PlayerWhantHelp || !AideOuPanel) return;
  AideOuPanel->SetActive(true);
  // The method is named by a string, so renaming CloseHelpOu means changing this text too; the
  // compiler does not check it.
  Invoke("CloseHelpOu", 2.0);
}

// ---- every frame ----------------------------------------------------------------------------

void AdManager::RetryDueLoads() {
  // One reading of the clock serves all four units.
  const double now = Now();
  if (Retries[kInterstitialRetry].TakeDue(now)) RequestInterstitialAd();
  for (int slot = 1; slot <= 3; ++slot)
    if (Retries[slot].TakeDue(now)) RequestSlot(slot);
}

void AdManager::Update() {
  if (instance != this) return;
  RetryDueLoads();
  // A slot stuck in any state but Loaded gets a fresh ad at least this often.
  if (ads > 0) {
    // The frame that brings the countdown to zero or below still returns; the sweep runs in the
    // next one. With 0.01 left and a frame of 0.02 s, ads becomes -0.01 and the following Update
    // makes the requests. Retries are not held up by this return, as they run before it.
    ads -= static_cast<float>(runtime().Time().DeltaTime);
    return;
  }
  // Each request also cancels the slot's pending retry, so the sweep and the retry do not both
  // load it. The interstitial is not swept; it relies on its retries and on the request made at
  // closing.
  if (etat_Reward3 != Etat_Reward3::Loaded) RequestAndLoadRewardedAd3();
  if (etat_Reward2 != Etat_Reward2::Loaded) RequestAndLoadRewardedAd2();
  if (etat_Reward1 != Etat_Reward1::Loaded) RequestAndLoadRewardedAd();
  ads = kReRequestSeconds;
}

}  // namespace zr
