#pragma once
// The board: builds the cells of the current grid from its record, gives the letter cells
// their solution letters, restores the saved letters or starts the grid fresh, selects the
// word the player slides over, presents it and takes the typed letters, checks answers and
// keeps the progress, and moves between grids.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Level.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace zr {

struct AudioClip;
struct Level;
class Careau;
class ClavierButtons;
class SlideHint;
class Demarage;
class RectTransform;
class SoundPlayer;
class Text;

class InstintiateCareaux : public ComponentOf<InstintiateCareaux> {
 public:
  static constexpr std::string_view kClassName = "InstintiateCareaux";
  // Shown (shaped) in the clue label instead of a grid that cannot be played.
  static constexpr std::string_view kGridCannotBePlayed = "لا يمكن لعب هذه الشبكة";
  // Answer display slots: an empty letter slot, and the gap between two words of an answer.
  static constexpr std::string_view kEmptySlot = "_ ";
  static constexpr std::string_view kSpaceSlot = "  ";
  std::span<const Operation> Operations() const override;

  std::string HorLine;      // solution line: one character per cell, "0" for a clue cell
  std::string CreatedLine;  // fill line: "0" for a clue cell or an empty letter cell
  std::int32_t HorizontalCareaux = 0;
  std::int32_t VerticalCareaux = 0;
  CellCodeList TypeCareaux;
  EntryList CareauxToUse;
  TextList Questions;
  TextList Answers;
  std::vector<std::string> AnswersWithoutEspace;
  const GameObject* Prefab = nullptr;
  const GameObject* PrefabN = nullptr;  // clue-cell template
  const GameObject* PrefabB = nullptr;  // letter-cell template
  GameObject* QuestionPanel = nullptr;
  GameObject* AideOuPanel = nullptr;
  GameObject* InterstitialInWay = nullptr;
  Text* Answer = nullptr;
  Text* Question = nullptr;
  Text* scors = nullptr;
  Text* MirvelaNumber = nullptr;
  GameObject* ClavierPanel = nullptr;
  SlideHint* slideHint = nullptr;  // told of a tap that selected nothing
  // Told of every check, for the player to see it: whether the word was accepted, its slots
  // as typed, and the cells it filled.
  std::function<void(bool accepted, const std::vector<std::string>& slots,
                     const std::vector<Careau*>& filled)>
      OnWordChecked;
  // Told each time the answer label is set, the slots being then as shown.
  std::function<void()> OnAnswerShown;
  Color SelectedColor;
  Color NormalColor;
  RectTransform* rt = nullptr;
  Demarage* demarage = nullptr;
  float FirstHeight = 0;
  float FirstWidth = 0;
  std::vector<Careau*> instintiatedCareaux;
  std::vector<Careau*> BlanCareaux;
  std::vector<Careau*> CareauxSelected;
  std::vector<std::int32_t> FirstCareauxDraged;
  std::string CorrectAnswer;
  std::string CorrectAnswerEspace;
  bool thisSelectionIsReversed = false;
  static bool Downed;
  static std::int32_t CurrentCareauxToUse;
  std::int32_t NumberCharacterToWrite = -1;
  std::vector<std::string> TashihListToView;
  // The running score when the shown grid was built: what the grid has won since then.
  std::int32_t ScoreWhenBuilt = 0;
  float width = 0;
  float height = 0;
  SoundPlayer* source = nullptr;
  const AudioClip* Selected = nullptr;

  static void ResetStatics();  // tests: back to a fresh process

  void Awake() override;
  void OnDisable() override;
  void Update() override;

  // The grid index of the current play mode.
  std::int32_t GridIndex() const;

  // Construction, in this order; each step runs the next.
  void NewRectTransform();
  void Fill_instintiatedCareaux();
  void Fill_BlanCareaux();
  void Send_Correct_To_Mirvela();
  void Fill_HorLine();
  void Fill_CreatedLine();
  void Randome();

  // Selection.
  void Select();
  void DeselectSelected();
  void DeselectAll();
  // The entry a slide from cell a onto cell b means (also left in CurrentCareauxToUse), or -1.
  int FindEntry(int a, int b);
  // A new press ends the presentation of an earlier selection.
  void StopSelectionTask();
  bool IsPresentingSelection() const { return SelectionTask != 0; }
  // The selected cells lie in one row or one column, by their places on screen.
  bool IsStraightRun() const;
  // Whether a key may type now: a selection is shown with its slots.
  bool AcceptsKeys() const;
  // While a selection is presented, keeps the key to write once its slots open (true), in
  // the order pressed; a new press or a cancel drops them.
  bool KeepForSlots(ClavierButtons& key);
  std::size_t KeptKeys() const { return KeptForSlots.size(); }

  // Sets the answer label (what the slots read) and tells OnAnswerShown.
  void ShowAnswer(std::string text);

  // A tap on a clue cell: everything shown for the current selection goes.
  void Cancel();

  // Letter entry.
  void DeleteOneCharacter();
  void CollectCharacters(std::string WordCreated);

  // Checking and scoring.
  void Verification(std::string WordCreated);
  void SuccesVoid();
  void DelleteAll();
  void FillAll();
  void VerifierAll();

  // Navigation and hints.
  void Next();
  void Precedent();
  void NextForTest();
  void RequestAide();
  void NonRequestAide();
  void Help();
  void ContinueAfterAds();
  void HelpOu();
  void CloseHelpOu();
  void QuitGame();

  // Destroys every cell of the shown grid.
  void LeaveGrid();
  // True while a grid's cells are built.
  bool HasGrid() const { return !instintiatedCareaux.empty(); }

 private:
  Task selectionSound();
  void Evaluate();
  bool HintOrTest() const;
  bool FindAnswer(const std::string& letters, bool reversed);
  void WrongMove();
  void ResetCaption();
  std::string ShapedSlots() const;
  void ForgetGrid();
  // The current grid, or null after logging why there is none to play.
  const Level* CurrentGrid();
  // The grid's entries in the progress record, or null when it has none.
  std::string* ProgressString();
  std::int32_t* ScoreEntry();
  // Rebuilds the fill line from the cells and stores it as the grid's progress string.
  void StoreFillLine();
  void SaveProgress();
  // The next index of a walk through the grids; the last grid stays the last.
  std::int32_t StepForward(std::int32_t index) const;
  // Leaves the shown grid for grid `to` of the walk that `index` keeps (All or Weak).
  void WalkTo(std::int32_t* index, std::int32_t to);
  void ShowAd();

  bool tashkeel = false;
  bool hinduNumbers = false;
  TaskId SelectionTask = 0;
  std::vector<ClavierButtons*> KeptForSlots;
  std::vector<std::vector<int>> EntryCells;  // CareauxToUse, parsed
};

}  // namespace zr
