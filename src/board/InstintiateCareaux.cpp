#include "board/InstintiateCareaux.h"

#include <algorithm>
#include <cassert>

#include "ads/AdManager.h"
#include "data/AnswerEntries.h"
#include "board/Careau.h"
#include "data/CellCodes.h"
#include "data/EntryLookup.h"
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
#include "data/FileNames.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {

bool InstintiateCareaux::Downed = false;
std::int32_t InstintiateCareaux::CurrentCareauxToUse = 0;

namespace {

// The clue caption, stored shaped: "السؤال:" in display order.
constexpr std::string_view kClueCaption = ":ﻝﺍﺆﺴﻟﺍ";

void SetLabel(Text* label, std::string text) {
  if (label) label->Value = std::move(text);
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string Concatenate(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& part : parts) all += part;
  return all;
}

std::string Reversed(const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  std::reverse(units.begin(), units.end());
  return Utf16ToUtf8(units);
}

RandomSource& Draws(Runtime& runtime) {
  if (RandomSource* random = runtime.services().Random) return *random;
  static RandomSource fallback(0);
  return fallback;
}

}  // namespace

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
    width = rt->Size().X;
    height = rt->Size().Y;
  }
}

void InstintiateCareaux::OnDisable() { SelectionTask = 0; }  // the runtime stopped it

// ---- construction --------------------------------------------------------------------------

std::int32_t InstintiateCareaux::GridIndex() const {
  return demarage ? demarage->GridIndex() : Demarage::IndexOf(TypeMirvela::All);
}

const Level* InstintiateCareaux::CurrentGrid() {
  Persistent* state = Persistent::instance;
  const std::int32_t index = GridIndex();
  if (!state) {
    log::Error("no game state: grid " + std::to_string(index) + " cannot be built");
    return nullptr;
  }
  const std::size_t grids = state->levels.level.size();
  if (index < 0 || static_cast<std::size_t>(index) >= grids) {
    log::Error("grid " + std::to_string(index) + " does not exist (" + std::to_string(grids) + " grids)");
    return nullptr;
  }
  // Grids may have been added after the progress was first written.
  state->ExtendProgressToGrids();
  return &state->levels.level[static_cast<std::size_t>(index)];
}

std::string* InstintiateCareaux::ProgressString() {
  Persistent* state = Persistent::instance;
  const std::int32_t index = GridIndex();
  if (!state || index < 0 || static_cast<std::size_t>(index) >= state->dataSaver.CharactersSaved.size()) return nullptr;
  return &state->dataSaver.CharactersSaved[static_cast<std::size_t>(index)];
}

std::int32_t* InstintiateCareaux::ScoreEntry() {
  Persistent* state = Persistent::instance;
  const std::int32_t index = GridIndex();
  if (!state || index < 0 || static_cast<std::size_t>(index) >= state->dataSaver.Points.size()) return nullptr;
  return &state->dataSaver.Points[static_cast<std::size_t>(index)];
}

void InstintiateCareaux::SaveProgress() {
  if (Persistent::instance) Persistent::instance->SaveDataSavedInGame();
}

void InstintiateCareaux::ResetCaption() {
  SetLabel(Question, std::string(kClueCaption));
  SetLabel(Answer, "");
}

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
  const Level* grid = CurrentGrid();
  if (!grid) {
    SetLabel(Question, ShapeArabic(InstintiateCareaux::kGridCannotBePlayed));
    return;
  }
  std::vector<GridFault> faults = ValidateLevel(*grid, GridIndex());
  if (!faults.empty()) {
    const GridFault& first = faults.front();
    log::Error("grid " + std::to_string(GridIndex()) + " cannot be played" +
               (first.Entry >= 0 ? ", entry " + std::to_string(first.Entry) : std::string()) + ": " + first.Text);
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
  for (const std::string& answer : Answers) AnswersWithoutEspace.push_back(RemoveSpaces(answer));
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

void InstintiateCareaux::Fill_instintiatedCareaux() {
  CareauxSelected.clear();
  instintiatedCareaux.clear();
  assert(PrefabN && PrefabB && "the board needs both cell templates: set PrefabN and PrefabB in the scene");
  for (std::size_t i = 0; i < TypeCareaux.size(); ++i) {
    const bool clue = IsClueCode(TypeCareaux[i]);
    Prefab = clue ? PrefabN : PrefabB;
    GameObject& clone = runtime().Instantiate(*Prefab, &gameObject());
    Careau* cell = clone.GetComponent<Careau>();
    assert(cell && "a cell template must carry a Careau component");
    cell->Type = clue ? "N" : "B";
    cell->Number = static_cast<std::int32_t>(i);
    cell->Show("");
    if (auto* rect = clone.GetComponent<RectTransform>()) {
      rect->SetSizeWithCurrentAnchors(Axis::Vertical, FirstHeight);
      rect->SetSizeWithCurrentAnchors(Axis::Horizontal, FirstWidth);
    }
    instintiatedCareaux.push_back(cell);
  }
  Fill_BlanCareaux();
}

void InstintiateCareaux::Fill_BlanCareaux() {
  BlanCareaux.clear();
  for (Careau* cell : instintiatedCareaux)
    if (cell->Type == "B") BlanCareaux.push_back(cell);
  Send_Correct_To_Mirvela();
}

void InstintiateCareaux::Send_Correct_To_Mirvela() {
  // The cell list is indexed by cell number, so each item finds its cell directly.
  for (std::size_t k = 0; k < CareauxToUse.size(); ++k) {
    const std::u16string letters = k < AnswersWithoutEspace.size() ? Utf8ToUtf16(AnswersWithoutEspace[k]) : u"";
    const std::vector<int>& items = EntryCells[k];
    if (items.size() != letters.size())
      log::Error("Long Not Correct in Mirvela " + std::to_string(GridIndex()) + "  CareauxToUse N " + std::to_string(k));
    for (std::size_t j = 0; j < items.size() && j < letters.size(); ++j) {
      const int number = items[j];
      if (number < 0 || static_cast<std::size_t>(number) >= instintiatedCareaux.size()) continue;
      instintiatedCareaux[static_cast<std::size_t>(number)]->CorrectCharacter = Utf16ToUtf8(letters.substr(j, 1));
    }
  }
  Fill_HorLine();
}

void InstintiateCareaux::Fill_HorLine() {
  HorLine.clear();
  for (Careau* cell : instintiatedCareaux) HorLine += cell->Type == "N" ? std::string("0") : cell->CorrectCharacter;
  Fill_CreatedLine();
}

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
    if (saved[p] == u'0') continue;
    Careau* cell = instintiatedCareaux[p];
    std::string letter = Utf16ToUtf8(saved.substr(p, 1));
    // Only letters of the grid's own solution are put back: a progress string written for an
    // older version of the grid would otherwise leave wrong letters that no answer can replace.
    if (cell->Type != "B" || letter != cell->CorrectCharacter) {
      ++dropped;
      continue;
    }
    cell->Show(std::move(letter));
  }
  if (dropped > 0)
    log::Error("progress of grid " + std::to_string(GridIndex()) + ": " + std::to_string(dropped) +
               " letters that do not belong to the grid were left out");
}

void InstintiateCareaux::Randome() {
  const int letter_cells = static_cast<int>(BlanCareaux.size());
  const int draws = demarage ? demarage->MaxCharactersToView : 0;
  if (letter_cells < 2) {
    log::Error("grid " + std::to_string(GridIndex()) + " has too few letter cells to reveal any");
  } else {
    // The last letter cell is never drawn; a cell may be drawn twice.
    std::vector<Careau*> collected;
    for (int draw = 0; draw < draws; ++draw)
      collected.push_back(BlanCareaux[static_cast<std::size_t>(Draws(runtime()).Range(0, letter_cells - 1))]);
    for (Careau* cell : collected) cell->Show(cell->CorrectCharacter);
  }
  // The revealed letters are saved with the grid: leaving it before the first check must
  // bring back the same letters, not a new draw.
  StoreFillLine();
  SaveProgress();
  if (AdManager::instance) AdManager::instance->RequestBannerAd();
}

void InstintiateCareaux::Update() {
  SetLabel(scors, std::to_string(Demarage::ScorGenerale));
  SetLabel(MirvelaNumber, std::to_string(GridIndex()));
  if (demarage && demarage->typeMirvela == TypeMirvela::All && Persistent::instance)
    Persistent::instance->user.CurrentMirvela = Demarage::IndexAll;
}

// ---- selection -----------------------------------------------------------------------------

void InstintiateCareaux::StopSelectionTask() {
  if (SelectionTask != 0) StopTask(SelectionTask);
  SelectionTask = 0;
}

void InstintiateCareaux::Select() {
  if (CurrentCareauxToUse < 0 || static_cast<std::size_t>(CurrentCareauxToUse) >= EntryCells.size()) {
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
  StopSelectionTask();
  SelectionTask = StartTask(selectionSound());
}

void InstintiateCareaux::DeselectSelected() {
  for (Careau* cell : CareauxSelected) cell->SetColor(NormalColor);
  CareauxSelected.clear();
}

void InstintiateCareaux::DeselectAll() {
  for (Careau* cell : BlanCareaux) cell->SetColor(NormalColor);
  CareauxSelected.clear();
}

void InstintiateCareaux::Cancel() {
  ResetCaption();
  SetShown(ClavierPanel, false);
  SetShown(QuestionPanel, false);
  StopSelectionTask();
  DeselectAll();
  TashihListToView.clear();
  Downed = false;
}

int InstintiateCareaux::FindEntry(int a, int b) {
  CurrentCareauxToUse = FindEntryWithPair(CareauxToUse, a, b);
  log::Info("CurrentCareauxToUse " + std::to_string(CurrentCareauxToUse));
  if (CurrentCareauxToUse == -1) {
    CurrentCareauxToUse = FindEntryWithPair(CareauxToUse, b, a);
    log::Info("CurrentCareauxToUse is reversed " + std::to_string(CurrentCareauxToUse));
  }
  return CurrentCareauxToUse;
}

Task InstintiateCareaux::selectionSound() {
  const double clip_length = Selected ? Selected->Length() : 0.0;
  if (Demarage::Sound == 0) {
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
  SelectionTask = 0;
  Evaluate();
}

bool InstintiateCareaux::IsStraightRun() const {
  const std::size_t n = CareauxSelected.size();
  if (n == 0) return true;  // nothing to line up: a row, as the single cell is
  const Vec2 p0 = CareauxSelected[0]->Position();
  std::size_t cx = 0;
  std::size_t cy = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const Vec2 p = CareauxSelected[j]->Position();
    if (p.X == p0.X) ++cx;
    if ((p.X != p0.X || j == 0) && p.Y == p0.Y) ++cy;
  }
  return cy == n || cx == n;
}

bool InstintiateCareaux::HintOrTest() const {
  return Demarage::PlayerWhantHelp || (Persistent::instance && Persistent::instance->test == Test::Yes);
}

void InstintiateCareaux::Evaluate() {
  if (!IsStraightRun()) {
    WrongMove();
  } else {
    // A hinted word is solved at once: no keyboard, and none left open from an earlier word.
    SetShown(QuestionPanel, !HintOrTest());
    SetShown(ClavierPanel, !HintOrTest());
    SetLabel(Answer, "");
    TashihListToView.clear();
    std::string letters;
    for (Careau* cell : CareauxSelected) letters += cell->CorrectCharacter;
    log::Info("selected " + letters);
    if (FindAnswer(letters, false) || FindAnswer(Reversed(letters), true)) {
      SetLabel(Answer, Concatenate(TashihListToView));
      SetLabel(Answer, ShapedSlots());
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

bool InstintiateCareaux::FindAnswer(const std::string& letters, bool reversed) {
  int found = -1;
  for (std::size_t k = 0; k < Answers.size(); ++k)
    if (Answers[k] == letters) found = static_cast<int>(k);  // the last such entry decides
  if (found >= 0) {
    const std::size_t k = static_cast<std::size_t>(found);
    SetLabel(Question, k < Questions.size() ? ShapeArabic(Questions[k], {tashkeel, hinduNumbers}) : std::string());
    CorrectAnswer = Answers[k];
    thisSelectionIsReversed = reversed;
    CorrectAnswerEspace.clear();
    for (Careau* cell : CareauxSelected) TashihListToView.push_back(cell->IsEmpty() ? std::string(kEmptySlot) : cell->Shown());
    return true;
  }
  for (std::size_t k = 0; k < AnswersWithoutEspace.size(); ++k)
    if (AnswersWithoutEspace[k] == letters) found = static_cast<int>(k);
  if (found < 0) return false;

  const std::size_t k = static_cast<std::size_t>(found);
  SetLabel(Question, k < Questions.size() ? ShapeArabic(Questions[k], {tashkeel, hinduNumbers}) : std::string());
  CorrectAnswer = AnswersWithoutEspace[k];
  CorrectAnswerEspace = Answers[k];
  thisSelectionIsReversed = reversed;
  for (char16_t unit : Utf8ToUtf16(CorrectAnswerEspace))
    TashihListToView.push_back(std::string(unit == u' ' ? kSpaceSlot : kEmptySlot));
  // The letters already shown take their places among the letter slots, in order.
  std::size_t t = 0;
  for (std::string& slot : TashihListToView) {
    if (slot != kEmptySlot) continue;
    if (t < CareauxSelected.size() && !CareauxSelected[t]->IsEmpty()) slot = CareauxSelected[t]->Shown();
    ++t;
  }
  return true;
}

void InstintiateCareaux::WrongMove() {
  log::Info("wrang mouve");
  ResetCaption();
  SetShown(QuestionPanel, false);
  SetShown(ClavierPanel, false);
  for (Careau* cell : CareauxSelected) cell->SetColor(NormalColor);
  CareauxSelected.clear();
  Downed = false;
}

// ---- letter entry --------------------------------------------------------------------------

std::string InstintiateCareaux::ShapedSlots() const {
  return ShapeArabic(Concatenate(TashihListToView), {tashkeel, hinduNumbers});
}

bool InstintiateCareaux::AcceptsKeys() const {
  // While a new selection is presented the slots still belong to the earlier one.
  return !CareauxSelected.empty() && !IsPresentingSelection() && !TashihListToView.empty();
}

void InstintiateCareaux::DeleteOneCharacter() {
  if (demarage) demarage->DelleteOneCharacterSound();
  if (NumberCharacterToWrite < 0) return;
  // Past the last slot only after a submit: nothing left to empty.
  if (static_cast<std::size_t>(NumberCharacterToWrite) >= TashihListToView.size()) return;
  std::string& slot = TashihListToView[static_cast<std::size_t>(NumberCharacterToWrite)];
  if (slot != kSpaceSlot) slot = kEmptySlot;
  SetLabel(Answer, ShapedSlots());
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
  if (thisSelectionIsReversed) std::reverse(CareauxSelected.begin(), CareauxSelected.end());
  Downed = false;
  Verification(std::move(WordCreated));
}

// ---- checking and scoring ------------------------------------------------------------------

void InstintiateCareaux::Verification(std::string WordCreated) {
  if (WordCreated == CorrectAnswer) {
    log::Info("WordCreated in Verification = " + WordCreated);
    log::Info("CorrectAnswer in Verification = " + CorrectAnswer);
    const std::u16string word = Utf8ToUtf16(WordCreated);
    int fresh = 0;
    for (std::size_t i = 0; i < CareauxSelected.size(); ++i) {
      Careau* cell = CareauxSelected[i];
      if (cell->IsEmpty() && i < word.size()) {
        cell->Show(Utf16ToUtf8(word.substr(i, 1)));
        ++fresh;
      }
      cell->SetColor(NormalColor);
    }
    if (demarage) demarage->SuccesAnswerSound();
    Demarage::ScorGenerale += fresh;
    if (Preferences* prefs = runtime().services().Prefs) prefs->SetInt(kPrefScore, Demarage::ScorGenerale);
    if (std::int32_t* points = ScoreEntry()) *points = Demarage::ScorGenerale;
  } else {
    for (Careau* cell : CareauxSelected) cell->SetColor(NormalColor);
    if (demarage) demarage->WrangAnswerSound();
    log::Info("wrang");
  }
  CareauxSelected.clear();
  SuccesVoid();
  if (Demarage::CountClickForads == 0 && AdManager::instance && AdManager::instance->InterstitielLoaded)
    SetShown(InterstitialInWay, true);
}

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
  if (!instintiatedCareaux.empty() && CreatedLine == HorLine) {
    log::Info("yessssssssssssssssssssssss");
    if (demarage) demarage->LevelCompleted();
  }
}

void InstintiateCareaux::DelleteAll() {
  for (Careau* cell : BlanCareaux) cell->Show("");
  CreatedLine.clear();
  if (std::string* progress = ProgressString()) progress->clear();
  SaveProgress();
}

void InstintiateCareaux::FillAll() {
  for (Careau* cell : BlanCareaux) cell->Show(cell->CorrectCharacter);
  for (std::size_t k = 0; k < CareauxToUse.size(); ++k) {
    if (CareauxToUse[k].empty()) {
      log::Error("CareauxToUse " + std::to_string(k) + " Vide");
      continue;
    }
    const std::vector<int>& items = EntryCells[k];
    const std::string& expected = k < AnswersWithoutEspace.size() ? AnswersWithoutEspace[k] : std::string();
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
                 (k < Questions.size() ? Questions[k] : std::string()));
      for (Careau* cell : cells) cell->SetTextColor(Color{255, 0, 0, 255});
    }
  }
  CreatedLine = HorLine;
}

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
  LeaveGrid();
  if (std::int32_t* index = demarage ? Demarage::WalkIndex(demarage->typeMirvela) : nullptr) *index = StepForward(*index);
  NewRectTransform();
}

// ---- navigation and hints ------------------------------------------------------------------

std::int32_t InstintiateCareaux::StepForward(std::int32_t index) const {
  if (index < Demarage::GridCount() - 1) return index + 1;
  log::Info("grid " + std::to_string(index) + " is the last grid: staying on it");
  return index;
}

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

void InstintiateCareaux::WalkTo(std::int32_t* index, std::int32_t to) {
  ShowAd();
  LeaveGrid();
  *index = to;
  if (index == &Demarage::IndexAll)
    if (Preferences* prefs = runtime().services().Prefs) prefs->SetInt(kPrefIndexAll, Demarage::IndexAll);
  NewRectTransform();
}

void InstintiateCareaux::Next() {
  // A grid that could not be built can never be complete: it must not block the series.
  if (HasGrid() && HorLine != CreatedLine) return;
  std::int32_t* index = demarage ? Demarage::WalkIndex(demarage->typeMirvela) : nullptr;
  if (index && *index < Demarage::GridCount() - 1) WalkTo(index, *index + 1);
}

void InstintiateCareaux::Precedent() {
  std::int32_t* index = demarage ? Demarage::WalkIndex(demarage->typeMirvela) : nullptr;
  if (index && *index > 0) WalkTo(index, *index - 1);
}

void InstintiateCareaux::NextForTest() {
  LeaveGrid();
  if (demarage && demarage->typeMirvela == TypeMirvela::All) {
    Demarage::IndexAll = StepForward(Demarage::IndexAll);
    log::Info("Currect level is / " + std::to_string(Demarage::IndexAll));
  }
  NewRectTransform();
}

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
  Demarage::PlayerWhantHelp = true;  // armed before the ad starts, watched to the end or not
  ads->Show(choice);
}

void InstintiateCareaux::NonRequestAide() { Demarage::PlayerWhantHelp = false; }

void InstintiateCareaux::Help() {
  for (Careau* cell : CareauxSelected) {
    cell->Show(cell->CorrectCharacter);
    cell->SetColor(NormalColor);
    ++Demarage::ScorGenerale;
    if (std::int32_t* points = ScoreEntry()) ++*points;
    SaveProgress();
  }
  CareauxSelected.clear();
  TashihListToView.clear();
  CorrectAnswer.clear();
  CorrectAnswerEspace.clear();
  if (demarage) demarage->SuccesAnswerSound();
  if (Preferences* prefs = runtime().services().Prefs) prefs->SetInt(kPrefScore, Demarage::ScorGenerale);
  Demarage::PlayerWhantHelp = false;
  SuccesVoid();
}

void InstintiateCareaux::ContinueAfterAds() { ShowAd(); }

void InstintiateCareaux::HelpOu() {
  SetShown(AideOuPanel, true);
  Invoke("CloseHelpOu", 2.0);
}

void InstintiateCareaux::CloseHelpOu() { SetShown(AideOuPanel, false); }

void InstintiateCareaux::QuitGame() {
  if (Application* app = runtime().services().App) app->Quit();
}

}  // namespace zr
