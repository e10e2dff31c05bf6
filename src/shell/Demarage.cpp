/*
 * Play rests on the mode, which the four Play buttons set, and on one static grid index for each
 * mode. playmirvela derives the indexes from the number of grids and opens the board; NextLevel
 * moves the current mode's index, or goes back to the menu when the mode has none to move or no
 * grid follows. Preferences carry the sound switch and the All index from one run to the next, and
 * Start reads them into the statics. Scene objects and services are tested for null before use, so
 * a step whose object is unbound is skipped.
 */
#include "shell/Demarage.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "board/Careau.h"
#include "board/InstintiateCareaux.h"
#include "data/FileNames.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/links/Application.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "shell/Persistent.h"

namespace zr {

bool Demarage::MouveIt = false;
bool Demarage::PlayerWhantHelp = false;
std::int32_t Demarage::Sound = 0;
std::int32_t Demarage::ScorGenerale = 0;
std::int32_t Demarage::IndexAll = 0;
std::int32_t Demarage::IndexToday = 0;
std::int32_t Demarage::IndexWeak = 0;
std::int32_t Demarage::IndexRandom = 0;
std::int32_t Demarage::CountClickForads = 0;

namespace {
constexpr int kClicksBeforeInterstitials = 60;
constexpr int kWeakGrids = 7;  // the Weak mode walks the seven newest grids
}  // namespace

std::string_view TypeMirvelaName(TypeMirvela mode) {
  switch (mode) {
    case TypeMirvela::All:
      return "All";
    case TypeMirvela::Today:
      return "Today";
    case TypeMirvela::Weak:
      return "Weak";
    case TypeMirvela::Random:
      return "Random";
  }
  // Reached only by a value outside the four enumerators, such as a cast integer; it then counts
  // as All, as in IndexOf.
  return "All";
}

void Demarage::ResetStatics() {
  MouveIt = false;
  PlayerWhantHelp = false;
  Sound = 0;
  ScorGenerale = 0;
  IndexAll = 0;
  IndexToday = 0;
  IndexWeak = 0;
  IndexRandom = 0;
  CountClickForads = 0;
}

std::int32_t Demarage::IndexOf(TypeMirvela mode) {
  switch (mode) {
    case TypeMirvela::All:
      return IndexAll;
    case TypeMirvela::Today:
      return IndexToday;
    case TypeMirvela::Weak:
      return IndexWeak;
    case TypeMirvela::Random:
      return IndexRandom;
  }
  return IndexAll;
}

// The static table outlives the call, so the returned span stays valid. A routine left out of it
// is not in the list that callers by name are given.
std::span<const Operation> Demarage::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(Demarage, PlayAll),
      ZR_OPERATION(Demarage, PlayToday),
      ZR_OPERATION(Demarage, PlayWeeak),
      ZR_OPERATION(Demarage, PlayRandom),
      ZR_OPERATION(Demarage, playmirvela),
      ZR_OPERATION(Demarage, Write),
      ZR_OPERATION(Demarage, Mouuve),
      ZR_OPERATION(Demarage, Mouve),
      ZR_OPERATION(Demarage, Homee),
      ZR_OPERATION(Demarage, NextLevel),
      ZR_OPERATION(Demarage, LevelCompleted),
      ZR_OPERATION(Demarage, SoundManager),
      ZR_OPERATION(Demarage, To_Persistent),
      ZR_OPERATION(Demarage, Quit),
      ZR_OPERATION(Demarage, Rate),
      ZR_OPERATION(Demarage, More),
      ZR_OPERATION(Demarage, SuccesAnswerSound),
      ZR_OPERATION(Demarage, WrangAnswerSound),
      ZR_OPERATION(Demarage, DelleteOneCharacterSound),
      ZR_OPERATION(Demarage, SuccesLevelSound),
      ZR_OPERATION(Demarage, SelectedSound),
      ZR_OPERATION(Demarage, WrangSelectedSound),
  };
  return kOperations;
}

// ---- life ----------------------------------------------------------------------------------

void Demarage::Awake() {
  // Without a Persistent instance the scene counts as a normal build, and both test buttons are
  // hidden. The instance must therefore be set before this runs for the test switch to have an
  // effect.
  const bool test = Persistent::instance && Persistent::instance->test == Test::Yes;
  if (FillAndVerificateButton) FillAndVerificateButton->SetActive(test);
  if (NextButton) NextButton->SetActive(test);
  // The ad controller gets this scene's panel here, replacing the pointer it held before.
  if (AdManager::instance) AdManager::instance->AideOuPanel = AideOuPanel;
}

void Demarage::Start() {
  source = GetComponent<SoundPlayer>();
  // Without preferences the statics keep the values they had. IndexAll is taken as stored, with no
  // range check: playmirvela fits it to the loaded grids when the mode is opened.
  if (Preferences* prefs = runtime().services().Prefs) {
    Sound = prefs->GetInt(kPrefSound);
    ScorGenerale = prefs->GetInt(kPrefScore);
    IndexAll = prefs->GetInt(kPrefIndexAll);
  }
  // The counter is static, so it is set again on each start of the scene instead of going on from
  // the last one.
  CountClickForads = kClicksBeforeInterstitials;
  if (MirvelaPanel) MirvelaPanel->SetActive(false);
}

void Demarage::Update() {
  // The sprite follows the flag every frame, so SoundManager only has to change Sound. Nonzero
  // means muted.
  if (SoundButtonDown) SoundButtonDown->Sprite = Sound != 0 ? "sound off" : "sound on";
  log::Error("index Today = " + std::to_string(IndexToday));
  log::Error("Index All = " + std::to_string(IndexAll));
  log::Error("Index Weak = " + std::to_string(IndexWeak));
  log::Error("Index Random = " + std::to_string(IndexRandom));
}

// ---- modes ---------------------------------------------------------------------------------

std::int32_t* Demarage::WalkIndex(TypeMirvela mode) {
  if (mode == TypeMirvela::All) return &IndexAll;
  if (mode == TypeMirvela::Weak) return &IndexWeak;
  return nullptr;
}

std::int32_t Demarage::GridCount() {
  return Persistent::instance ? static_cast<std::int32_t>(Persistent::instance->levels.level.size())
                              : 0;
}

void Demarage::PlayAll() {
  typeMirvela = TypeMirvela::All;
  playmirvela();
}

void Demarage::PlayToday() {
  typeMirvela = TypeMirvela::Today;
  playmirvela();
}

void Demarage::PlayWeeak() {
  typeMirvela = TypeMirvela::Weak;
  playmirvela();
}

void Demarage::PlayRandom() {
  typeMirvela = TypeMirvela::Random;
  playmirvela();
}

// Sets up a mode from the start each time one is opened: the Weak walk begins again and a new
// random grid is drawn, whichever mode was chosen. Called directly by name, it uses the mode left
// in typeMirvela.
void Demarage::playmirvela() {
  const std::int32_t n = GridCount();
  IndexToday = n - 1;
  // With fewer than seven grids the walk starts at the first one.
  IndexWeak = std::max(0, n - kWeakGrids);
  // The newest grid is never drawn; with one grid the draw is 0.
  static RandomSource fallback(0);
  RandomSource& random = runtime().services().Random ? *runtime().services().Random : fallback;
  // With 10 grids the draw is from 0 to 8, since index 9 is the newest.
  IndexRandom = random.Range(0, n - 1);
  // A stored 12 with 10 grids opens grid 9. The test n > 0 keeps an empty record from turning the
  // index into -1. The corrected value stays in memory; only NextLevel writes the preference.
  if (typeMirvela == TypeMirvela::All && n > 0 && IndexAll >= n) {
    log::Error("stored grid index " + std::to_string(IndexAll) + " is past the last grid (" +
               std::to_string(n) + " grids): opening grid " + std::to_string(n - 1));
    IndexAll = n - 1;
  }
  if (typeMirvela == TypeMirvela::All && IndexAll < 0) {
    log::Error("stored grid index " + std::to_string(IndexAll) +
               " is not a grid index: opening grid 0");
    IndexAll = 0;
  }
  if (AllSolvedNotice) AllSolvedNotice->SetActive(false);
  if (Menu) Menu->SetActive(false);
  if (MirvelaPanel) MirvelaPanel->SetActive(true);
  // The indexes and the mode are settled and the panel is active before the board is asked to lay
  // itself out.
  if (instintiateCareaux) instintiateCareaux->NewRectTransform();
  // A grid opens in writing mode, even if the last one was left in moving mode.
  Write();
}

// Write and Mouuve are a pair: each sets the flag and shows only the button that leads to the
// other mode.
void Demarage::Write() {
  MouveIt = false;
  if (MouveButton) MouveButton->SetActive(true);
  if (WriteButton) WriteButton->SetActive(false);
}

void Demarage::Mouuve() {
  MouveIt = true;
  if (MouveButton) MouveButton->SetActive(false);
  if (WriteButton) WriteButton->SetActive(true);
}

void Demarage::Mouve() {
  // Flips the flag alone; the two buttons stay as Write or Mouuve last set them.
  MouveIt = !MouveIt;
}

// ---- leaving a grid ------------------------------------------------------------------------

bool Demarage::ShowAd() {
  // False when there is no ad controller. Homee and NextLevel ignore the result, so leaving a grid
  // never waits on an ad having been shown.
  return AdManager::instance && AdManager::instance->ShowAdInOrder();
}

void Demarage::ClearBoard() {
  if (instintiateCareaux) instintiateCareaux->LeaveGrid();
}

void Demarage::ShowMenu() {
  if (MirvelaPanel) MirvelaPanel->SetActive(false);
  if (Menu) Menu->SetActive(true);
}

void Demarage::Homee() {
  // The board's lists are emptied here before LeaveGrid is called; NextLevel relies on LeaveGrid
  // alone.
  if (InstintiateCareaux* board = instintiateCareaux) {
    board->HorLine.clear();
    board->CreatedLine.clear();
    board->AnswersWithoutEspace.clear();
    board->CareauxSelected.clear();
    board->CorrectAnswer.clear();
    board->CorrectAnswerEspace.clear();
    board->TashihListToView.clear();
  }
  ClearBoard();
  ShowMenu();
  ShowAd();
}

// Leaves the current grid first, whatever comes next, and then picks one of three ends: the menu
// for a mode with one grid, the menu with the notice after the last grid, or the next grid.
void Demarage::NextLevel() {
  ShowAd();
  if (SuccesPanel) SuccesPanel->SetActive(false);
  ClearBoard();
  const std::int32_t last = GridCount() - 1;
  std::int32_t* index = WalkIndex(typeMirvela);
  // Today and Random end after their one grid, without the notice that all is solved.
  if (!index) {
    ShowMenu();
    return;
  }
  // With 10 grids last is 9, so index 8 moves on to 9 and index 9 stops here. With no grids last
  // is -1 and index 0 stops too, before anything is advanced.
  if (*index >= last) {
    // Every grid is solved: back to the menu with the notice; the index stays on the last grid.
    log::Info("the last grid is solved");
    ShowMenu();
    if (AllSolvedNotice) AllSolvedNotice->SetActive(true);
    return;
  }
  ++*index;
  // Only the All walk is stored. IndexWeak needs no preference because playmirvela computes it
  // anew.
  if (typeMirvela == TypeMirvela::All)
    if (Preferences* prefs = runtime().services().Prefs) prefs->SetInt(kPrefIndexAll, IndexAll);
  // Must follow the increment, so that GridIndex already gives the next grid while the board is
  // laid out.
  if (instintiateCareaux) instintiateCareaux->NewRectTransform();
}

// ---- settings, links, exits ----------------------------------------------------------------

void Demarage::SoundManager() {
  // Saved at once, so the choice holds on the next start. A stored value other than 0 or 1 counts
  // as muted and returns to 0 here.
  Sound = Sound == 0 ? 1 : 0;
  if (Preferences* prefs = runtime().services().Prefs) prefs->SetInt(kPrefSound, Sound);
}

void Demarage::To_Persistent() {
  runtime().LoadScene("Persistent");
}

void Demarage::Quit() {
  if (Application* app = runtime().services().App) app->Quit();
}

void Demarage::Rate() {
  Application* app = runtime().services().App;
  if (app && Persistent::instance) app->OpenURL(Persistent::instance->LinkStore);
}

void Demarage::More() {
  Application* app = runtime().services().App;
  // The page belongs to the main store, so builds for the other stores do nothing here.
  if (app && Persistent::instance && Persistent::instance->store == Store::PlayStoree)
    app->OpenURL(DeveloperPage);
}

// ---- effects -------------------------------------------------------------------------------

void Demarage::PlayEffect(const AudioClip* clip) {
  // The one place where the mute switch is applied; every effect routine goes through it. source
  // is null until Start has run, and a clip left unbound is simply silent.
  if (Sound == 0 && source && clip) source->PlayOneShot(*clip);
}

void Demarage::SuccesAnswerSound() {
  PlayEffect(SuccesAnswer);
}
void Demarage::WrangAnswerSound() {
  PlayEffect(WrangAnswer);
}
void Demarage::DelleteOneCharacterSound() {
  PlayEffect(DelleteOneCharacter);
}
void Demarage::SuccesLevelSound() {
  PlayEffect(SuccesLevel);
}
void Demarage::SelectedSound() {
  PlayEffect(Selected);
}
void Demarage::WrangSelectedSound() {
  PlayEffect(WrangSelected);
}

void Demarage::LevelCompleted() {
  // The panel shows even when effects are muted; NextLevel takes it down again.
  if (SuccesPanel) SuccesPanel->SetActive(true);
  SuccesLevelSound();
}

}  // namespace zr
