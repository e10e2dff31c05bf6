/*
 * Each frame copies the state of the house ad service into the banner and card widgets, while the
 * button methods carry clicks back to the service or to the application that opens links. No ad
 * state is kept here: every method asks Service() again, so drawing and clicking follow whatever
 * the service reports at that moment. The service gives only a creative's number, and CreativeFor
 * turns it into an entry of Creatives for both the texts and the link.
 */
#include "ads/HouseAd.h"

#include <cmath>

#include "platform/ads/HouseAdService.h"
#include "platform/links/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

void SetShown(GameObject* object, bool shown) {
  // Called every frame, so the object is touched only when its state really changes.
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetText(Text* label, const std::string& value) {
  if (label && label->Value != value) label->Value = value;
}

}  // namespace

std::span<const Operation> HouseAd::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(HouseAd, Close),
      ZR_OPERATION(HouseAd, Open),
      ZR_OPERATION(HouseAd, OpenBanner),
  };
  return kOperations;
}

void HouseAd::Awake() {
  if (gameObject().Parent() == nullptr) runtime().DontDestroyOnLoad(gameObject());
}

HouseAdService* HouseAd::Service() const {
  // Null when the running service is of another kind or there is none; callers treat both as no
  // ad.
  return dynamic_cast<HouseAdService*>(runtime().services().Ads);
}

int HouseAd::CountdownShown(double seconds_left) {
  // The small subtraction absorbs rounding error: 3.0000000001 still shows 3, not 4, while 2.1
  // shows 3.
  return seconds_left <= 0.0 ? 0 : static_cast<int>(std::ceil(seconds_left - 1e-9));
}

const HouseCreative* HouseAd::CreativeFor(unsigned long number) const {
  if (Creatives.empty()) return nullptr;
  // Any number is valid because it wraps: with 3 creatives, 7 picks index 1. The pointer lasts
  // only until Creatives changes.
  return &Creatives[number % Creatives.size()];
}

void HouseAd::Update() {
  ShowBanner();
  ShowCard();
}

void HouseAd::ShowBanner() {
  HouseAdService* service = Service();
  const bool shown = service && service->BannerOnScreen();
  SetShown(Banner, shown);
  if (!shown || !Banner) return;
  const float height = service->BannerSize().Height;
  if (auto* rect = Banner->GetComponent<RectTransform>(); rect && rect->Size().Y != height)
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, height);
  if (const HouseCreative* creative = CreativeFor(service->BannerCreative())) {
    SetText(BannerInitial, creative->Initial);
    SetText(BannerTitle, creative->Title);
    SetText(BannerLine, creative->Line);
  }
}

void HouseAd::ShowCard() {
  HouseAdService* service = Service();
  std::optional<HouseAdService::Screen> screen = service ? service->OnScreen() : std::nullopt;
  SetShown(Card, screen.has_value());
  if (!screen) return;
  if (const HouseCreative* creative = CreativeFor(screen->Creative)) {
    SetText(CardInitial, creative->Initial);
    SetText(CardTitle, creative->Title);
    SetText(CardLine, creative->Line);
    SetText(CardAction, creative->Action);
  }
  const int seconds = CountdownShown(screen->SecondsLeft);
  SetText(Notice, screen->Rewarded ? RewardedNotice : InterstitialNotice);
  // At zero the pill is hidden, so the "0" written next is not seen.
  SetShown(CountdownPill, seconds > 0);
  SetText(Countdown, std::to_string(seconds));
  // An interstitial may be closed once its countdown is over; a rewarded ad at any time, but
  // then without its reward.
  if (CloseButton) CloseButton->Interactable = screen->Closable;
}

void HouseAd::Close() {
  if (HouseAdService* service = Service()) service->Close();
}

void HouseAd::OpenLink(const HouseCreative* creative) {
  Application* app = runtime().services().App;
  if (app && creative && !creative->Link.empty()) app->OpenURL(creative->Link);
}

void HouseAd::Open() {
  HouseAdService* service = Service();
  // The ad may have ended since the last frame was drawn, so the click asks again.
  std::optional<HouseAdService::Screen> screen = service ? service->OnScreen() : std::nullopt;
  if (screen) OpenLink(CreativeFor(screen->Creative));
}

void HouseAd::OpenBanner() {
  HouseAdService* service = Service();
  if (service && service->BannerOnScreen()) OpenLink(CreativeFor(service->BannerCreative()));
}

}  // namespace zr
