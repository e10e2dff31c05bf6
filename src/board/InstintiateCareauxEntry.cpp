// The board: letters typed into the answer slots, the check of a word, scoring, saving.

#include <algorithm>
#include <cassert>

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

// The slots are joined before shaping because the form of an Arabic letter depends on its
// neighbours. The slots themselves stay unshaped, so the typed word can be compared with the
// answer.
std::string InstintiateCareaux::ShapedSlots() const {
  return ShapeArabic(Concatenate(TashihListToView), {tashkeel, hinduNumbers});
}

void InstintiateCareaux::ShowAnswer(std::string text) {
  SetLabel(Answer, std::move(text));
  if (OnAnswerShown) OnAnswerShown();
}

// Verification and Help both empty CareauxSelected, so a key whose click sound ends after the word
// was settled is refused here.
bool InstintiateCareaux::AcceptsKeys() const {
  // While a new selection is presented the slots still belong to the earlier one.
  return !CareauxSelected.empty() && !IsPresentingSelection() && !TashihListToView.empty();
}

// False tells the key to write at once; true means the press has been taken. The list holds plain
// pointers to the keys, and a key pressed twice is listed twice.
bool InstintiateCareaux::KeepForSlots(ClavierButtons& key) {
  if (!IsPresentingSelection()) return false;
  KeptForSlots.push_back(&key);
  return true;
}

void InstintiateCareaux::DeleteOneCharacter() {
  if (demarage) demarage->DelleteOneCharacterSound();
  if (NumberCharacterToWrite < 0) return;
  // Past the last slot only after a submit: nothing left to empty.
  if (static_cast<std::size_t>(NumberCharacterToWrite) >= TashihListToView.size()) return;
  std::string& slot = TashihListToView[static_cast<std::size_t>(NumberCharacterToWrite)];
  if (slot != kSpaceSlot) slot = kEmptySlot;
  ShowAnswer(ShapedSlots());
  --NumberCharacterToWrite;
  // The space between two words is never typed into: the cursor steps over it, so that
  // every delete empties a letter.
  while (NumberCharacterToWrite >= 0 &&
         TashihListToView[static_cast<std::size_t>(NumberCharacterToWrite)] == kSpaceSlot)
    --NumberCharacterToWrite;
}

void InstintiateCareaux::CollectCharacters(std::string WordCreated) {
  SetShown(QuestionPanel, false);
  SetShown(ClavierPanel, false);
  // Verification pairs cell i with letter i, so the cells must run in reading order first. When
  // the flag is set, cells 7, 6, 5 become 5, 6, 7 and take letters 0, 1, 2.
  if (thisSelectionIsReversed) std::reverse(CareauxSelected.begin(), CareauxSelected.end());
  Downed = false;
  Verification(std::move(WordCreated));
}

// ---- checking and scoring ------------------------------------------------------------------

void InstintiateCareaux::Verification(std::string WordCreated) {
  std::vector<Careau*> filled;
  const bool accepted = WordCreated == CorrectAnswer;
  if (accepted) {
    log::Info("WordCreated in Verification = " + WordCreated);
    log::Info("CorrectAnswer in Verification = " + CorrectAnswer);
    const std::u16string word = Utf8ToUtf16(WordCreated);
    int fresh = 0;
    for (std::size_t i = 0; i < CareauxSelected.size(); ++i) {
      Careau* cell = CareauxSelected[i];
      if (cell->IsEmpty() && i < word.size()) {
        cell->Show(Utf16ToUtf8(word.substr(i, 1)));
        filled.push_back(cell);
        ++fresh;
      }
      cell->SetColor(NormalColor);
    }
    if (demarage) demarage->SuccesAnswerSound();
    Demarage::ScorGenerale += fresh;
    if (Preferences* prefs = runtime().services().Prefs)
      prefs->SetInt(kPrefScore, Demarage::ScorGenerale);
    if (std::int32_t* points = ScoreEntry()) *points = Demarage::ScorGenerale;
  } else {
    for (Careau* cell : CareauxSelected) cell->SetColor(NormalColor);
    if (demarage) demarage->WrangAnswerSound();
    log::Info("wrang");
  }
  if (OnWordChecked) OnWordChecked(accepted, TashihListToView, filled);
  CareauxSelected.clear();
  SuccesVoid();
  if (Demarage::CountClickForads == 0 && AdManager::instance &&
      AdManager::instance->InterstitielLoaded)
    SetShown(InterstitialInWay, true);
}

// Writes one mark per cell in cell order: a clue cell, a shown A and an empty cell give "0A0".
// Fill_CreatedLine reads it back by position. Without a record, CreatedLine is still rebuilt.
void InstintiateCareaux::StoreFillLine() {
  CreatedLine.clear();
  for (Careau* cell : instintiatedCareaux) {
    if (cell->Type == "N" || cell->IsEmpty())
      CreatedLine += "0";
    else
      CreatedLine += cell->Shown();
  }
  if (std::string* progress = ProgressString()) *progress = CreatedLine;
}

void InstintiateCareaux::SuccesVoid() {
  StoreFillLine();
  SaveProgress();
  // With no cells both lines are empty and therefore equal, so the first test keeps an unbuilt
  // board from counting as completed. CreatedLine is current here because StoreFillLine ran first.
  if (!instintiatedCareaux.empty() && CreatedLine == HorLine) {
    log::Info("yessssssssssssssssssssssss");
    if (demarage) demarage->LevelCompleted();
  }
}

void InstintiateCareaux::DelleteAll() {
  for (Careau* cell : BlanCareaux) cell->Show("");
  CreatedLine.clear();
  // The record becomes an empty string rather than a row of zeros. Its length then differs from
  // the cell count, so the next build of this grid reveals new starting letters.
  if (std::string* progress = ProgressString()) progress->clear();
  SaveProgress();
}

// Shows the whole solution, then reads each entry back from the cells. If two entries disagree
// about a shared cell, the later one set its letter, so the earlier one reads wrong and turns red.
void InstintiateCareaux::FillAll() {
  for (Careau* cell : BlanCareaux) cell->Show(cell->CorrectCharacter);
  for (std::size_t k = 0; k < CareauxToUse.size(); ++k) {
    if (CareauxToUse[k].empty()) {
      log::Error("CareauxToUse " + std::to_string(k) + " Vide");
      continue;
    }
    const std::vector<int>& items = EntryCells[k];
    const std::string& expected =
        k < AnswersWithoutEspace.size() ? AnswersWithoutEspace[k] : std::string();
    // Counted in UTF-16 units, since each unit of the answer needs its own cell number.
    if (items.size() != Utf16Length(expected)) {
      log::Error("CareauxToUse.lenght" + std::to_string(k) + " Error Long");
      continue;
    }
    std::string shown;
    std::vector<Careau*> cells;
    for (int number : items) {
      if (number < 0 || static_cast<std::size_t>(number) >= instintiatedCareaux.size()) continue;
      cells.push_back(instintiatedCareaux[static_cast<std::size_t>(number)]);
      shown += cells.back()->Shown();
    }
    if (shown != expected) {
      log::Error("AnswersWithoutEspace" + std::to_string(k) + " not Correct" + expected + " / " +
                 std::string(k < Questions.size() ? Questions[k] : std::string_view()));
      for (Careau* cell : cells) cell->SetTextColor(Color{255, 0, 0, 255});
    }
  }
  // Set directly, without StoreFillLine, so the revealed letters do not reach the saved record.
  CreatedLine = HorLine;
}

// Reveals the grid and moves on if the result matches the solution line. On a mismatch, or with no
// cells, it stays on the grid with the letters showing.
void InstintiateCareaux::VerifierAll() {
  std::string line;
  for (Careau* cell : instintiatedCareaux) {
    if (cell->Type == "B") {
      cell->Show(cell->CorrectCharacter);
      line += cell->Shown();
    } else {
      line += "0";
    }
  }
  CreatedLine = line;
  if (line != HorLine || instintiatedCareaux.empty()) {
    log::Info("error");
    return;
  }
  // The order matters: the old cells go while their grid is still current, then the index moves,
  // and the build reads the new index. Where the mode has no walk index, the same grid is built
  // again.
  LeaveGrid();
  if (std::int32_t* index = demarage ? Demarage::WalkIndex(demarage->typeMirvela) : nullptr)
    *index = StepForward(*index);
  NewRectTransform();
}

}  // namespace zr
