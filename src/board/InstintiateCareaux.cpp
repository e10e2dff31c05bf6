/*
 * Connects the board to the runtime and keeps its always-visible labels current. The operations
 * table lists the methods offered by name, and Awake caches the sound player and the rectangle
 * with the size that NewRectTransform later multiplies up to the whole grid. Update reads the
 * score and the grid index afresh on each call, so code that changes either one needs no label
 * call of its own. Downed and CurrentCareauxToUse are static: they outlive a board, and
 * ResetStatics puts them back.
 */
#include "board/InstintiateCareaux.h"

#include <algorithm>
#include <cassert>

#include "ads/AdManager.h"
#include "board/BoardWidgets.h"
#include "board/Careau.h"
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

using board::SetLabel;

bool InstintiateCareaux::Downed = false;
std::int32_t InstintiateCareaux::CurrentCareauxToUse = 0;

void InstintiateCareaux::ResetStatics() {
  Downed = false;
  CurrentCareauxToUse = 0;
}

std::span<const Operation> InstintiateCareaux::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(InstintiateCareaux, NewRectTransform),
      ZR_OPERATION(InstintiateCareaux, DeleteOneCharacter),
      ZR_OPERATION(InstintiateCareaux, DelleteAll),
      ZR_OPERATION(InstintiateCareaux, FillAll),
      ZR_OPERATION(InstintiateCareaux, VerifierAll),
      ZR_OPERATION(InstintiateCareaux, Next),
      ZR_OPERATION(InstintiateCareaux, Precedent),
      ZR_OPERATION(InstintiateCareaux, NextForTest),
      ZR_OPERATION(InstintiateCareaux, RequestAide),
      ZR_OPERATION(InstintiateCareaux, NonRequestAide),
      ZR_OPERATION(InstintiateCareaux, ContinueAfterAds),
      ZR_OPERATION(InstintiateCareaux, HelpOu),
      ZR_OPERATION(InstintiateCareaux, CloseHelpOu),
      ZR_OPERATION(InstintiateCareaux, QuitGame),
  };
  return kOperations;
}

void InstintiateCareaux::Awake() {
  source = GetComponent<SoundPlayer>();
  rt = GetComponent<RectTransform>();
  if (rt) {
    // Taken once, while the rectangle still has its starting size. NewRectTransform resizes this
    // same rectangle, so measuring again for a second grid would multiply a size that has already
    // grown.
    width = rt->Size().X;
    height = rt->Size().Y;
  }
}

void InstintiateCareaux::OnDisable() {
  // With a stale id IsPresentingSelection() would stay true, and KeepForSlots would go on
  // collecting keys for a task that no longer runs.
  SelectionTask = 0;  // the runtime stopped it
  KeptForSlots.clear();
}

void InstintiateCareaux::Update() {
  SetLabel(scors, std::to_string(Demarage::ScorGenerale));
  // Players count grids from 1; the index counts from 0.
  SetLabel(MirvelaNumber, std::to_string(GridIndex() + 1));
  // Only the All walk is mirrored into the user record; other modes leave it alone. The copy is
  // made in memory and nothing is saved here.
  if (demarage && demarage->typeMirvela == TypeMirvela::All && Persistent::instance)
    Persistent::instance->user.CurrentMirvela = Demarage::IndexAll;
}

}  // namespace zr
