// The board: hints, paid for by an ad, and the help panel.

#include <algorithm>
#include <cassert>

#include "ads/AdManager.h"
#include "board/BoardRules.h"
#include "board/BoardWidgets.h"
#include "board/Careau.h"
#include "board/InstintiateCareaux.h"
#include "data/AnswerEntries.h"
#include "data/CellCodes.h"
#include "data/EntryLookup.h"
#include "data/FileNames.h"
#include "data/GridValidator.h"
#include "data/Level.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/links/Application.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Preferences.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf16.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {

using board::Draws;
using board::kClueCaption;
using board::SetLabel;
using board::SetShown;

// Test mode goes straight to the help panel without an ad. Otherwise the wish for help is recorded
// only once there is an ad to show; the earlier returns leave the flag as it was.
void InstintiateCareaux::RequestAide() {
  if (Persistent::instance && Persistent::instance->test == Test::Yes) {
    Demarage::PlayerWhantHelp = true;
    HelpOu();
    return;
  }
  AdManager* ads = AdManager::instance;
  if (!ads) return;
  AdChoice choice = ads->ChooseAd();
  if (choice == AdChoice::None) return;
  Demarage::PlayerWhantHelp = true;       // armed before the ad starts, watched to the end or not
  ads->Show(choice, AdPlacement::Asked);  // a hint the player asked for is never capped
}

void InstintiateCareaux::NonRequestAide() {
  Demarage::PlayerWhantHelp = false;
}

// Fills the selected cells from their solution letters and ends the selection. It finishes through
// SuccesVoid, as a typed word does, so a hint that fills the last empty cells also completes the
// grid.
void InstintiateCareaux::Help() {
  for (Careau* cell : CareauxSelected) {
    cell->Show(cell->CorrectCharacter);
    cell->SetColor(NormalColor);
    ++Demarage::ScorGenerale;
    if (std::int32_t* points = ScoreEntry()) ++*points;
    SaveProgress();
  }
  CareauxSelected.clear();
  // Clears the slots and the expected answer along with the selection, so that nothing of the
  // solved word is left for later keys to write into.
  TashihListToView.clear();
  CorrectAnswer.clear();
  CorrectAnswerEspace.clear();
  if (demarage) demarage->SuccesAnswerSound();
  if (Preferences* prefs = runtime().services().Prefs)
    prefs->SetInt(kPrefScore, Demarage::ScorGenerale);
  // Cleared before SuccesVoid, which may go on to LevelCompleted, so that the request has ended by
  // then.
  Demarage::PlayerWhantHelp = false;
  SuccesVoid();
}

void InstintiateCareaux::ContinueAfterAds() {
  ShowAd();
}

void InstintiateCareaux::HelpOu() {
  SetShown(AideOuPanel, true);
  // The panel is closed by a delayed call that finds its method by name. The compiler does not
  // check this string, so renaming CloseHelpOu means changing it here too.
  Invoke("CloseHelpOu", 2.0);
}

void InstintiateCareaux::CloseHelpOu() {
  SetShown(AideOuPanel, false);
}

}  // namespace zr
