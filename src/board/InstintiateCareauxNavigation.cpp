// The board: moving between grids and leaving the game.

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

// Clamps at the end of the series: with 5 grids, index 3 gives 4 and index 4 stays 4.
std::int32_t InstintiateCareaux::StepForward(std::int32_t index) const {
  if (index < Demarage::GridCount() - 1) return index + 1;
  log::Info("grid " + std::to_string(index) + " is the last grid: staying on it");
  return index;
}

// The selection task goes first, because it colours cells of CareauxSelected between waits and
// could otherwise resume on cells that have been destroyed.
void InstintiateCareaux::LeaveGrid() {
  StopSelectionTask();
  for (Careau* cell : instintiatedCareaux) runtime().Destroy(cell->gameObject());
  instintiatedCareaux.clear();
  // The cells are gone: nothing may point at them any more.
  BlanCareaux.clear();
  CareauxSelected.clear();
}

void InstintiateCareaux::ShowAd() {
  if (AdManager::instance) AdManager::instance->ShowAdInOrder();
}

// index points at the walk's own counter, so writing through it moves the walk itself.
// NewRectTransform comes last, once the old cells are gone and the new index is in place.
void InstintiateCareaux::WalkTo(std::int32_t* index, std::int32_t to) {
  ShowAd();
  LeaveGrid();
  *index = to;
  // The address tells which walk this is: only a move along IndexAll is stored in the preferences,
  // and other walks change their counter in memory.
  if (index == &Demarage::IndexAll)
    if (Preferences* prefs = runtime().services().Prefs)
      prefs->SetInt(kPrefIndexAll, Demarage::IndexAll);
  NewRectTransform();
}

void InstintiateCareaux::Next() {
  // A grid that could not be built can never be complete: it must not block the series.
  if (HasGrid() && HorLine != CreatedLine) return;
  // Without demarage there is no walk, and WalkIndex's result is tested for null too. With 10
  // grids, index 8 moves to 9, and at 9 nothing happens, not even an ad.
  std::int32_t* index = demarage ? Demarage::WalkIndex(demarage->typeMirvela) : nullptr;
  if (index && *index < Demarage::GridCount() - 1) WalkTo(index, *index + 1);
}

// Going back does not ask for a completed grid as Next does; at index 0 it does nothing.
void InstintiateCareaux::Precedent() {
  std::int32_t* index = demarage ? Demarage::WalkIndex(demarage->typeMirvela) : nullptr;
  if (index && *index > 0) WalkTo(index, *index - 1);
}

// Skips the ad, the completion test and the saved preference. The grid is rebuilt even when the
// index did not move, as on the last grid or in a walk other than All.
void InstintiateCareaux::NextForTest() {
  LeaveGrid();
  if (demarage && demarage->typeMirvela == TypeMirvela::All) {
    Demarage::IndexAll = StepForward(Demarage::IndexAll);
    log::Info("Currect level is / " + std::to_string(Demarage::IndexAll));
  }
  NewRectTransform();
}

void InstintiateCareaux::QuitGame() {
  if (Application* app = runtime().services().App) app->Quit();
}

}  // namespace zr
