// The board: a slide's entry, the selection shown cell by cell, its answer and clue.

#include <algorithm>
#include <cassert>
#include <utility>

#include "ads/AdManager.h"
#include "board/BoardRules.h"
#include "board/BoardWidgets.h"
#include "board/Careau.h"
#include "board/ClavierButtons.h"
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

// A handle of 0 means that no task runs. The kept keys are dropped as well, so that letters typed
// for an abandoned word do not land in the next one.
void InstintiateCareaux::StopSelectionTask() {
  if (SelectionTask != 0) StopTask(SelectionTask);
  SelectionTask = 0;
  KeptForSlots.clear();
}

// Adds the cells of the entry chosen by CurrentCareauxToUse to the selection and starts its
// presentation. Numbers outside the grid are skipped, and a cell already selected is not added
// twice: entry 12 13 14 with cell 12 selected adds 13 and 14.
void InstintiateCareaux::Select() {
  if (CurrentCareauxToUse < 0 ||
      static_cast<std::size_t>(CurrentCareauxToUse) >= EntryCells.size()) {
    // Nothing found, and the press has taken the earlier selection's cells away: close its
    // keyboard rather than leave it typing into nothing.
    Cancel();
    return;
  }
  for (int number : EntryCells[static_cast<std::size_t>(CurrentCareauxToUse)]) {
    if (number < 0 || static_cast<std::size_t>(number) >= instintiatedCareaux.size()) continue;
    Careau* cell = instintiatedCareaux[static_cast<std::size_t>(number)];
    if (std::find(CareauxSelected.begin(), CareauxSelected.end(), cell) == CareauxSelected.end())
      CareauxSelected.push_back(cell);
  }
  // Only one presentation may run at a time; a second would colour and evaluate the same selection
  // again.
  StopSelectionTask();
  SelectionTask = StartTask(selectionSound());
}

void InstintiateCareaux::DeselectSelected() {
  for (Careau* cell : CareauxSelected) cell->SetColor(NormalColor);
  CareauxSelected.clear();
}

// Repaints every cell in BlanCareaux, not just the selected ones as DeselectSelected does.
void InstintiateCareaux::DeselectAll() {
  for (Careau* cell : BlanCareaux) cell->SetColor(NormalColor);
  CareauxSelected.clear();
}

// The task is stopped before DeselectAll empties CareauxSelected; left running, it would fall out
// of its loop and run Evaluate on an empty selection.
void InstintiateCareaux::Cancel() {
  ResetCaption();
  SetShown(ClavierPanel, false);
  SetShown(QuestionPanel, false);
  StopSelectionTask();
  DeselectAll();
  TashihListToView.clear();
  Downed = false;
}

// The result is also left in CurrentCareauxToUse, where Select reads it. It is -1 when neither
// order of the pair is found.
int InstintiateCareaux::FindEntry(int a, int b) {
  // The slide's pair in the grid's cell lists, a then b, else b then a.
  CurrentCareauxToUse = FindEntryWithPair(CareauxToUse, a, b);
  log::Info("CurrentCareauxToUse " + std::to_string(CurrentCareauxToUse));
  if (CurrentCareauxToUse == -1) {
    CurrentCareauxToUse = FindEntryWithPair(CareauxToUse, b, a);
    log::Info("CurrentCareauxToUse is reversed " + std::to_string(CurrentCareauxToUse));
  }
  return CurrentCareauxToUse;
}

// Colours one cell per clip length, pauses, then evaluates the word. With 4 cells and a clip of
// 0.5 s, Evaluate runs after 4 x 0.5 + 0.3 = 2.3 s; without a clip only the 0.3 s pause remains.
Task InstintiateCareaux::selectionSound() {
  const double clip_length = Selected ? Selected->Length() : 0.0;
  // A Sound value of 0 plays the clip. The other branch never calls Play but waits just as long,
  // so the word appears at the same pace.
  if (Demarage::Sound == 0) {
    // The loop goes by index and reads the size again after each wait, so a change to the list
    // while the task is suspended leaves no stale iterator.
    for (std::size_t j = 0; j < CareauxSelected.size(); ++j) {
      CareauxSelected[j]->SetColor(SelectedColor);
      if (source) {
        source->Clip = Selected;
        source->Play();
      }
      co_await WaitForSeconds(clip_length);
      if (source) {
        source->Clip = Selected;
        source->Play();
      }
    }
  } else {
    if (source) source->Clip = Selected;
    for (std::size_t j = 0; j < CareauxSelected.size(); ++j) {
      CareauxSelected[j]->SetColor(SelectedColor);
      co_await WaitForSeconds(clip_length);
    }
  }
  co_await WaitForSeconds(0.3);
  // Zeroed before Evaluate and the kept keys run: a StopSelectionTask reached from them would
  // otherwise stop the very task that is executing.
  SelectionTask = 0;
  Evaluate();
  // The keys typed while the word was presented, in order; the first that completes the
  // word submits it and the rest find no slots.
  for (ClavierButtons* key : std::exchange(KeptForSlots, {})) key->WriteKept();
}

bool InstintiateCareaux::IsStraightRun() const {
  std::vector<Vec2> positions;
  positions.reserve(CareauxSelected.size());
  for (const Careau* cell : CareauxSelected) positions.push_back(cell->Position());
  // The zr:: is needed, because inside the class the plain name finds this member and not the free
  // function that takes positions.
  return zr::IsStraightRun(positions);
}

bool InstintiateCareaux::HintOrTest() const {
  return Demarage::PlayerWhantHelp ||
         (Persistent::instance && Persistent::instance->test == Test::Yes);
}

void InstintiateCareaux::Evaluate() {
  if (!IsStraightRun()) {
    WrongMove();
  } else {
    // A hinted word is solved at once: no keyboard, and none left open from an earlier word.
    SetShown(QuestionPanel, !HintOrTest());
    SetShown(ClavierPanel, !HintOrTest());
    ShowAnswer("");
    TashihListToView.clear();
    std::string letters;
    for (Careau* cell : CareauxSelected) letters += cell->CorrectCharacter;
    log::Info("selected " + letters);
    if (FindAnswer(letters, false) || FindAnswer(Reversed(letters), true)) {
      ShowAnswer(Concatenate(TashihListToView));
      ShowAnswer(ShapedSlots());
      if (!TashihListToView.empty()) NumberCharacterToWrite = -1;
      Downed = false;
    } else {
      WrongMove();
    }
  }
  if (HintOrTest()) {
    log::Error("yes");
    Help();
  }
}

// Looks for the letters among the answers as written, then among the answers without spaces: cells
// spelling "ABCD" match "AB CD" only in the second pass. On false nothing has been changed, so the
// caller can try the other direction.
bool InstintiateCareaux::FindAnswer(const std::string& letters, bool reversed) {
  int found = -1;
  for (std::size_t k = 0; k < Answers.size(); ++k)
    if (Answers[k] == letters) found = static_cast<int>(k);  // the last such entry decides
  if (found >= 0) {
    const std::size_t k = static_cast<std::size_t>(found);
    // Questions may be shorter than Answers; an answer without a question shows an empty label.
    SetLabel(Question, k < Questions.size() ? ShapeArabic(Questions[k], {tashkeel, hinduNumbers})
                                            : std::string());
    CorrectAnswer = Answers[k];
    thisSelectionIsReversed = reversed;
    // Cleared so that the spaced form of an earlier word does not stay behind; only the second
    // pass below sets it.
    CorrectAnswerEspace.clear();
    for (Careau* cell : CareauxSelected)
      TashihListToView.push_back(cell->IsEmpty() ? std::string(kEmptySlot) : cell->Shown());
    return true;
  }
  // found is still -1 here, and again the last match decides.
  for (std::size_t k = 0; k < AnswersWithoutEspace.size(); ++k)
    if (AnswersWithoutEspace[k] == letters) found = static_cast<int>(k);
  if (found < 0) return false;

  const std::size_t k = static_cast<std::size_t>(found);
  SetLabel(Question, k < Questions.size() ? ShapeArabic(Questions[k], {tashkeel, hinduNumbers})
                                          : std::string());
  CorrectAnswer = AnswersWithoutEspace[k];
  // The same k indexes both lists, so AnswersWithoutEspace must keep the order of Answers, one for
  // one.
  CorrectAnswerEspace = Answers[k];
  thisSelectionIsReversed = reversed;
  // The letters already shown take their places among the letter slots, in order.
  std::vector<std::string> shown;
  // An empty cell is passed as empty text, not as kEmptySlot, since SpacedSlots is given the slot
  // markers itself.
  for (const Careau* cell : CareauxSelected)
    shown.push_back(cell->IsEmpty() ? std::string() : cell->Shown());
  TashihListToView = SpacedSlots(CorrectAnswerEspace, shown, kEmptySlot, kSpaceSlot);
  return true;
}

// Unlike Cancel, this stops no task and repaints only the selected cells. They are repainted
// before the list is cleared, as the list is what names them.
void InstintiateCareaux::WrongMove() {
  log::Info("wrang mouve");
  ResetCaption();
  SetShown(QuestionPanel, false);
  SetShown(ClavierPanel, false);
  for (Careau* cell : CareauxSelected) cell->SetColor(NormalColor);
  CareauxSelected.clear();
  Downed = false;
}

}  // namespace zr
