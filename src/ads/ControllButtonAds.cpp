/*
 * Polls the three slot states and calls SetActive only when the button's own flag differs; without
 * a registered manager the button is hidden.
 */
#include "ads/ControllButtonAds.h"

#include "ads/AdManager.h"

namespace zr {

void ControllButtonAds::Update() {
  if (!ButtonAds) return;
  const AdManager* ads = AdManager::instance;
  const bool ready = ads && (ads->etat_Reward3 == Etat_Reward3::Loaded ||
                             ads->etat_Reward2 == Etat_Reward2::Loaded ||
                             ads->etat_Reward1 == Etat_Reward1::Loaded);
  if (ButtonAds->ActiveSelf() != ready) ButtonAds->SetActive(ready);
}

}  // namespace zr
