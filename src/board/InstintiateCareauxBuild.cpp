// The board: building a grid's cells from its record, restoring or revealing letters.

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

// The progress string, the score entry and the grid itself are all looked up through this index.
// Changing the mode or the walk index therefore redirects the next save to another grid, so store
// the shown grid first.
std::int32_t InstintiateCareaux::GridIndex() const {
  return demarage ? demarage->GridIndex() : Demarage::IndexOf(TypeMirvela::All);
}

// The result points into the shared level list and is not owned by the board. NewRectTransform
// copies the fields it needs, so nothing keeps the pointer after the build.
const Level* InstintiateCareaux::CurrentGrid() {
  Persistent* state = Persistent::instance;
  const std::int32_t index = GridIndex();
  if (!state) {
    log::Error("no game state: grid " + std::to_string(index) + " cannot be built");
    return nullptr;
  }
  const std::size_t grids = state->levels.level.size();
  if (index < 0 || static_cast<std::size_t>(index) >= grids) {
    log::Error("grid " + std::to_string(index) + " does not exist (" + std::to_string(grids) +
               " grids)");
    return nullptr;
  }
  // Grids may have been added after the progress was first written.
  state->ExtendProgressToGrids();
  return &state->levels.level[static_cast<std::size_t>(index)];
}

// Looked up again on each call, because the index can change between calls. The bound is the
// length of the progress list itself, not the number of grids, and a null result means that
// callers skip the store.
std::string* InstintiateCareaux::ProgressString() {
  Persistent* state = Persistent::instance;
  const std::int32_t index = GridIndex();
  if (!state || index < 0 ||
      static_cast<std::size_t>(index) >= state->dataSaver.CharactersSaved.size())
    return nullptr;
  return &state->dataSaver.CharactersSaved[static_cast<std::size_t>(index)];
}

// Points is a separate list from CharactersSaved, so it gets its own bounds check; one may have an
// entry where the other has none.
std::int32_t* InstintiateCareaux::ScoreEntry() {
  Persistent* state = Persistent::instance;
  const std::int32_t index = GridIndex();
  if (!state || index < 0 || static_cast<std::size_t>(index) >= state->dataSaver.Points.size())
    return nullptr;
  return &state->dataSaver.Points[static_cast<std::size_t>(index)];
}

void InstintiateCareaux::SaveProgress() {
  if (Persistent::instance) Persistent::instance->SaveProgressAtFrameEnd();
}

void InstintiateCareaux::ResetCaption() {
  SetLabel(Question, std::string(kClueCaption));
  ShowAnswer("");
}

// Clears the data of the grid and the lists that point at its cells, but neither destroys the
// cells nor empties instintiatedCareaux. That is the work of LeaveGrid, which VerifierAll calls
// before it builds again.
void InstintiateCareaux::ForgetGrid() {
  HorLine.clear();
  CreatedLine.clear();
  HorizontalCareaux = 0;
  VerticalCareaux = 0;
  TypeCareaux.clear();
  CareauxToUse.clear();
  Questions.clear();
  Answers.clear();
  AnswersWithoutEspace.clear();
  EntryCells.clear();
  CareauxSelected.clear();
  BlanCareaux.clear();
  TashihListToView.clear();
  CorrectAnswer.clear();
  CorrectAnswerEspace.clear();
}

void InstintiateCareaux::NewRectTransform() {
  SetShown(QuestionPanel, false);
  // A new grid has no selection: a keyboard left open would type into nothing.
  SetShown(ClavierPanel, false);
  ResetCaption();

  ForgetGrid();
  ScoreWhenBuilt = Demarage::ScorGenerale;
  const Level* grid = CurrentGrid();
  if (!grid) {
    SetLabel(Question, ShapeArabic(InstintiateCareaux::kGridCannotBePlayed));
    return;
  }
  std::vector<GridFault> faults = ValidateLevel(*grid, GridIndex());
  if (!faults.empty()) {
    const GridFault& first = faults.front();
    log::Error("grid " + std::to_string(GridIndex()) + " cannot be played" +
               (first.Entry >= 0 ? ", entry " + std::to_string(first.Entry) : std::string()) +
               ": " + first.Text);
    SetLabel(Question, ShapeArabic(InstintiateCareaux::kGridCannotBePlayed));
    return;
  }

  HorizontalCareaux = grid->HorizontalCareaux;
  VerticalCareaux = grid->VerticalCareaux;
  TypeCareaux = grid->TypeCareaux;
  CareauxToUse = grid->CareauxToUse;
  Questions = grid->Questions;
  Answers = grid->Answers;
  AnswersWithoutEspace.clear();
  for (std::string_view answer : Answers) AnswersWithoutEspace.push_back(RemoveSpaces(answer));
  EntryCells = ParseAllEntries(CareauxToUse);

  // The board's rectangle is one cell at creation: it grows to the grid, and the layout fills
  // rows of exactly HorizontalCareaux cells.
  FirstHeight = width * static_cast<float>(VerticalCareaux);
  FirstWidth = height * static_cast<float>(HorizontalCareaux);
  if (rt) {
    rt->SetSizeWithCurrentAnchors(Axis::Vertical, FirstHeight);
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, FirstWidth);
  }
  Fill_instintiatedCareaux();
}

// Makes one cell per type code, in order, so that a cell's place in instintiatedCareaux equals its
// Number. Entries, the solution line and the progress string all find cells by that place; do not
// sort or filter this list.
void InstintiateCareaux::Fill_instintiatedCareaux() {
  CareauxSelected.clear();
  instintiatedCareaux.clear();
  assert(PrefabN && PrefabB &&
         "the board needs both cell templates: set PrefabN and PrefabB in the scene");
  for (std::size_t i = 0; i < TypeCareaux.size(); ++i) {
    const bool clue = IsClueCode(TypeCareaux[i]);
    Prefab = clue ? PrefabN : PrefabB;
    GameObject& clone = runtime().Instantiate(*Prefab, &gameObject());
    Careau* cell = clone.GetComponent<Careau>();
    assert(cell && "a cell template must carry a Careau component");
    cell->Type = clue ? "N" : "B";
    cell->Number = static_cast<std::int32_t>(i);
    // Blanks whatever text the template carries. Fill_CreatedLine skips the cells saved as empty,
    // so they must already be empty at this point.
    cell->Show("");
    if (auto* rect = clone.GetComponent<RectTransform>()) {
      rect->SetSizeWithCurrentAnchors(Axis::Vertical, FirstHeight);
      rect->SetSizeWithCurrentAnchors(Axis::Horizontal, FirstWidth);
    }
    instintiatedCareaux.push_back(cell);
  }
  Fill_BlanCareaux();
}

// Collects the letter cells in grid order. Randome draws from this list, and DelleteAll and
// FillAll walk it, so it has to be ready before the next steps run.
void InstintiateCareaux::Fill_BlanCareaux() {
  BlanCareaux.clear();
  for (Careau* cell : instintiatedCareaux)
    if (cell->Type == "B") BlanCareaux.push_back(cell);
  Send_Correct_To_Mirvela();
}

// Deals the letters of each answer to the cells of its entry. For cells 4, 5, 6 the second letter
// goes to cell 5. A cell shared by two entries is written twice, and the later entry's letter
// stands.
void InstintiateCareaux::Send_Correct_To_Mirvela() {
  // The cell list is indexed by cell number, so each item finds its cell directly.
  for (std::size_t k = 0; k < CareauxToUse.size(); ++k) {
    // Converted to UTF-16 so that one unit matches one cell. An Arabic letter takes two bytes in
    // UTF-8, and indexing bytes would cut it in half.
    const std::u16string letters =
        k < AnswersWithoutEspace.size() ? Utf8ToUtf16(AnswersWithoutEspace[k]) : u"";
    const std::vector<int>& items = EntryCells[k];
    if (items.size() != letters.size())
      log::Error("Long Not Correct in Mirvela " + std::to_string(GridIndex()) +
                 "  CareauxToUse N " + std::to_string(k));
    // When the lengths differ, the error is logged and the part common to both is still dealt out.
    // Numbers outside the grid are skipped.
    for (std::size_t j = 0; j < items.size() && j < letters.size(); ++j) {
      const int number = items[j];
      if (number < 0 || static_cast<std::size_t>(number) >= instintiatedCareaux.size()) continue;
      instintiatedCareaux[static_cast<std::size_t>(number)]->CorrectCharacter =
          Utf16ToUtf8(letters.substr(j, 1));
    }
  }
  Fill_HorLine();
}

// Builds the line that a finished grid must equal. A clue cell followed by letters A and B gives
// "0AB". StoreFillLine has to write the same form, since SuccesVoid compares the two as plain
// strings.
void InstintiateCareaux::Fill_HorLine() {
  HorLine.clear();
  for (Careau* cell : instintiatedCareaux)
    HorLine += cell->Type == "N" ? std::string("0") : cell->CorrectCharacter;
  Fill_CreatedLine();
}

// Chooses between restoring and starting fresh. A saved string is used only if it has one UTF-16
// unit per cell: for 25 cells, a string of 24 or an empty one goes to Randome. DelleteAll relies
// on this when it clears the record.
void InstintiateCareaux::Fill_CreatedLine() {
  std::string* progress = ProgressString();
  CreatedLine = progress ? *progress : std::string();
  const std::u16string saved = Utf8ToUtf16(CreatedLine);
  if (saved.size() != instintiatedCareaux.size()) {
    Randome();
    return;
  }
  int dropped = 0;
  for (std::size_t p = 0; p < saved.size(); ++p) {
    // "0" marks clue cells and empty letter cells alike, and neither needs any text.
    if (saved[p] == u'0') continue;
    Careau* cell = instintiatedCareaux[p];
    std::string letter = Utf16ToUtf8(saved.substr(p, 1));
    // Only letters of the grid's own solution are put back: a progress string written for an
    // older version of the grid would otherwise leave wrong letters that no answer can replace.
    if (cell->Type != "B" || letter != cell->CorrectCharacter) {
      // A dropped letter is left off the board, but CreatedLine and the record still hold it until
      // StoreFillLine next rebuilds them from the cells.
      ++dropped;
      continue;
    }
    cell->Show(std::move(letter));
  }
  if (dropped > 0)
    log::Error("progress of grid " + std::to_string(GridIndex()) + ": " + std::to_string(dropped) +
               " letters that do not belong to the grid were left out");
}

// Starts a grid by revealing a few solution letters. MaxCharactersToView sets the number of draws,
// and without a Demarage there are none.
void InstintiateCareaux::Randome() {
  const int letter_cells = static_cast<int>(BlanCareaux.size());
  const int draws = demarage ? demarage->MaxCharactersToView : 0;
  // With one letter cell the draw range would be empty, and with none there would be nothing to
  // index.
  if (letter_cells < 2) {
    log::Error("grid " + std::to_string(GridIndex()) + " has too few letter cells to reveal any");
  } else {
    // The last letter cell is never drawn; a cell may be drawn twice.
    std::vector<Careau*> collected;
    // With 8 letter cells the range 0 to 7 yields places 0 to 6. Three draws of 2, 5 and 2 reveal
    // two letters, so the number of draws is an upper limit.
    for (int draw = 0; draw < draws; ++draw)
      collected.push_back(
          BlanCareaux[static_cast<std::size_t>(Draws(runtime()).Range(0, letter_cells - 1))]);
    for (Careau* cell : collected) cell->Show(cell->CorrectCharacter);
  }
  // The revealed letters are saved with the grid: leaving it before the first check must
  // bring back the same letters, not a new draw.
  StoreFillLine();
  // Must follow StoreFillLine, which puts the new string into the record being saved. This also
  // runs when nothing was revealed, so that the next visit finds a record to restore instead of
  // drawing again.
  SaveProgress();
  if (AdManager::instance) AdManager::instance->RequestBannerAd();
}

}  // namespace zr
