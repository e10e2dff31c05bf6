/*
 * Exercises moving between grids and asking for hints on a board built by the shared fixture. A
 * typical test stores the starting index in the preferences, builds levels and progress, starts a
 * mode through the controller, then calls the board directly. The outcome is read from Demarage,
 * the preferences, the recorded ads and the panels. The index and the armed hint live in Demarage
 * rather than in the grid, so they outlast a grid change. Preferences have to be filled before the
 * game opens, because the starting index and score are taken from them.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "platform/links/Application.h"
#include "platform/runtime/Log.h"

namespace zr {
namespace {

using test::BoardFixture;
using test::FreshProgress;
using test::LevelsOf;
namespace grids = test::grids;

// One character per cell in cell order: position 4 is the clue cell and holds 0, so positions 0 to
// 2 read كتب and 6 to 8 read مطر.
constexpr const char* kSolvedRing = "كتبل0حمطر";

class NavigationTest : public BoardFixture {
 protected:
  // Five grids, all solved, so that Next may leave any of them.
  void OpenSeries(TypeMirvela mode, int index) {
    DataSaver progress = FreshProgress(5);
    for (std::string& line : progress.CharactersSaved) line = kSolvedRing;
    // Stored before Build because the All index comes from this preference. The value stays there
    // until a move writes a new one.
    Prefs.SetInt("MyIndexAllll", index);
    Build(LevelsOf(std::vector<Level>(5, grids::Ring())), progress);
    Controller->typeMirvela = mode;
    Controller->playmirvela();
    // The preference feeds the All index, so Weak gets its start here, after playmirvela. The grid
    // is then left and built again, in that order, so that the board shows the index just set.
    if (mode == TypeMirvela::Weak) Demarage::IndexWeak = index;
    Board->LeaveGrid();
    Board->NewRectTransform();
    Frame();
  }
};

struct StepCase {
  const char* Name;
  TypeMirvela Mode;
  // For Today and Random this reaches the preference alone; their rows compare with the index
  // found after opening.
  int Start;
  bool Forward;
  int Expected;  // -1: unchanged
  bool Stored;   // the All index is written to "MyIndexAllll"
};

class NavigationStepTest : public NavigationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NavigationStepTest, MovesWithinTheSeries) {
  const StepCase& c = GetParam();
  OpenSeries(c.Mode, c.Start);
  const int before = Demarage::IndexOf(c.Mode);
  // A marker outside the index range, set after OpenSeries has stored the real index. If it is
  // still there after the move, nothing was written.
  Prefs.SetInt("MyIndexAllll", -99);
  if (c.Forward)
    Board->Next();
  else
    Board->Precedent();
  EXPECT_EQ(Demarage::IndexOf(c.Mode), c.Expected < 0 ? before : c.Expected);
  EXPECT_EQ(Prefs.GetInt("MyIndexAllll"), c.Stored ? c.Expected : -99);
  // Checked without a Frame in between: the list holds exactly one grid's nine cells as soon as
  // the call returns, whether the grid changed or stayed.
  EXPECT_EQ(Board->instintiatedCareaux.size(), 9u);
}

// Five grids give indexes 0 to 4. All goes from 3 to 4 and stores 4, but from 4 it stays and the
// marker survives. Weak moves within the same bounds without touching the preference.
INSTANTIATE_TEST_SUITE_P(
    Board, NavigationStepTest,
    ::testing::Values(StepCase{"AllNext", TypeMirvela::All, 3, true, 4, true},
                      StepCase{"AllNextOnLast", TypeMirvela::All, 4, true, 4, false},
                      StepCase{"AllPrevious", TypeMirvela::All, 2, false, 1, true},
                      StepCase{"AllPreviousOnFirst", TypeMirvela::All, 0, false, 0, false},
                      StepCase{"WeakNext", TypeMirvela::Weak, 2, true, 3, false},
                      StepCase{"WeakNextOnLast", TypeMirvela::Weak, 4, true, 4, false},
                      StepCase{"WeakPrevious", TypeMirvela::Weak, 3, false, 2, false},
                      StepCase{"WeakPreviousOnFirst", TypeMirvela::Weak, 0, false, 0, false},
                      StepCase{"TodayNext", TypeMirvela::Today, 4, true, -1, false},
                      StepCase{"RandomPrevious", TypeMirvela::Random, 0, false, -1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// With no cell filled, Next leaves the index at 1, while Precedent still goes to 0.
TEST_F(NavigationTest, NextNeedsACompleteGridPreviousDoesNot) {
  Prefs.SetInt("MyIndexAllll", 1);
  Build(LevelsOf(std::vector<Level>(3, grids::Ring())), FreshProgress(3));
  Controller->PlayAll();
  Frame();
  Board->Next();
  EXPECT_EQ(Demarage::IndexAll, 1);
  Board->Precedent();
  EXPECT_EQ(Demarage::IndexAll, 0);
}

TEST_F(NavigationTest, AGridThatCannotBePlayedDoesNotBlockTheSeries) {
  Level broken = grids::Ring();
  // Entry 3 now names cell 80, but the ring has cells 0 to 8, so no grid is built. Next must then
  // move on although nothing is solved, or the player would be stuck at index 1.
  broken.CareauxToUse.Set(3, "6 7 80");
  Prefs.SetInt("MyIndexAllll", 1);
  Build(LevelsOf({grids::Ring(), broken, grids::Ring()}), FreshProgress(3));
  Controller->PlayAll();
  Frame();
  ASSERT_FALSE(Board->HasGrid());
  Board->Next();
  EXPECT_EQ(Demarage::IndexAll, 2);
  EXPECT_EQ(Prefs.GetInt("MyIndexAllll"), 2);
  EXPECT_TRUE(Board->HasGrid());
}

TEST_F(NavigationTest, TheNextGridOpensWithTheKeyboardClosed) {
  OpenSeries(TypeMirvela::All, 1);
  Demarage::Sound = 1;
  // Even a solved word opens the keyboard when selected, which gives the grid change something to
  // close.
  Swipe(0, 1);
  ASSERT_TRUE(Board->ClavierPanel->ActiveSelf());
  Board->Precedent();
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_FALSE(Board->QuestionPanel->ActiveSelf());
}

TEST_F(NavigationTest, LeavingAGridShowsAnAdFirst) {
  OpenSeries(TypeMirvela::All, 1);
  // Both units are ready, so the single entry in Shown proves that one grid change uses one ad and
  // prefers the rewarded one.
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.SetLoaded(AdUnit::Interstitial);
  Board->Next();
  EXPECT_EQ(Ads.Shown(), std::vector<AdUnit>{AdUnit::Rewarded1});
  EXPECT_FALSE(Demarage::PlayerWhantHelp) << "an ad for a grid change arms no hint";
}

// The index goes from 3 to 4 and then stays at 4. The preference keeps the 3 written by
// OpenSeries, because this path changes the index without storing it.
TEST_F(NavigationTest, NextForTestStaysOnTheLastGrid) {
  OpenSeries(TypeMirvela::All, 3);
  LogCapture log;
  Board->NextForTest();
  EXPECT_EQ(Demarage::IndexAll, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Currect level is / 4"));
  Frame();
  Board->NextForTest();
  EXPECT_EQ(Demarage::IndexAll, 4);
  EXPECT_EQ(Board->instintiatedCareaux.size(), 9u);
  EXPECT_EQ(Prefs.GetInt("MyIndexAllll"), 3) << "not stored";
}

TEST_F(NavigationTest, LeftCellsAreDestroyedAndForgotten) {
  OpenSeries(TypeMirvela::All, 1);
  // Kept for comparing addresses and not dereferenced once the grid has been left.
  GameObject* old_cell = &Cell(0).gameObject();
  Board->Precedent();
  Frame();
  // Nine cells less the clue cell in the middle.
  EXPECT_EQ(Board->BlanCareaux.size(), 8u);
  for (Careau* cell : Board->instintiatedCareaux) EXPECT_NE(&cell->gameObject(), old_cell);
  // Searches the whole engine, not the board's own list: cells left behind by the first grid would
  // raise the count to 18.
  EXPECT_EQ(Engine.FindObjectsOfType<Careau>().size(), 9u);
}

// ---- hints ---------------------------------------------------------------------------------

struct HintCase {
  const char* Name;
  std::vector<AdUnit> Ready;
  std::vector<AdUnit> Shown;
};

class HintOrderTest : public NavigationTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintOrderTest, ArmsTheHintWithTheFirstReadyAd) {
  OpenSeries(TypeMirvela::All, 0);
  for (AdUnit unit : GetParam().Ready) Ads.SetLoaded(unit);
  Board->RequestAide();
  EXPECT_EQ(Ads.Shown(), GetParam().Shown);
  // The hint is armed exactly when an ad was shown; with nothing ready, the request has no effect.
  EXPECT_EQ(Demarage::PlayerWhantHelp, !GetParam().Shown.empty());
  EXPECT_FALSE(Help->ActiveSelf());
}

// The order of preference is Rewarded3, Rewarded2, Rewarded1, then Interstitial. Every row but the
// last two has a lower choice ready as well, to show that it is passed over.
INSTANTIATE_TEST_SUITE_P(
    Board, HintOrderTest,
    ::testing::Values(
        HintCase{"Slot3",
                 {AdUnit::Rewarded1, AdUnit::Rewarded3, AdUnit::Interstitial},
                 {AdUnit::Rewarded3}},
        HintCase{"Slot2", {AdUnit::Rewarded1, AdUnit::Rewarded2}, {AdUnit::Rewarded2}},
        HintCase{"Slot1", {AdUnit::Rewarded1, AdUnit::Interstitial}, {AdUnit::Rewarded1}},
        HintCase{"Interstitial", {AdUnit::Interstitial}, {AdUnit::Interstitial}},
        HintCase{"Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavigationTest, TestSwitchArmsTheHintWithoutAnAdAndShowsHelpForTwoSeconds) {
  DataSaver progress = FreshProgress(1);
  Open(LevelsOf({grids::Ring()}), progress, 0, zr::Test::Yes);
  // An ad is ready on purpose, so the empty Shown list means that the test switch bypassed it.
  Ads.SetLoaded(AdUnit::Rewarded3);
  Board->RequestAide();
  EXPECT_TRUE(Demarage::PlayerWhantHelp);
  EXPECT_TRUE(Ads.Shown().empty());
  EXPECT_TRUE(Help->ActiveSelf());
  // Stops two frames short of two seconds, then runs three more, so the panel must close within
  // one frame of the limit.
  RunFor(2.0 - 2 * kFrame);
  EXPECT_TRUE(Help->ActiveSelf());
  RunFor(3 * kFrame);
  EXPECT_FALSE(Help->ActiveSelf());
}

TEST_F(NavigationTest, ArmedHintLastsAcrossGridsUntilUsedOrWithdrawn) {
  Prefs.SetInt("MyIndexAllll", 0);
  DataSaver progress = FreshProgress(2);
  // The first grid is solved so that Next may leave it; the second is empty so that the hint has a
  // word to fill.
  progress.CharactersSaved = {kSolvedRing, "000000000"};
  Build(LevelsOf({grids::Ring(), grids::Ring()}), progress);
  Controller->PlayAll();
  Frame();
  Ads.SetLoaded(AdUnit::Rewarded2);
  Board->RequestAide();
  ASSERT_TRUE(Demarage::PlayerWhantHelp);
  Board->Next();
  Frame();
  EXPECT_TRUE(Demarage::PlayerWhantHelp);
  // Selecting 6 7 8 uses up the hint: the word is written to positions 6 to 8 of the second grid's
  // line and the flag drops.
  Swipe(6, 7);
  EXPECT_FALSE(Demarage::PlayerWhantHelp);
  EXPECT_EQ(State->dataSaver.CharactersSaved[1], "000000مطر");

  Ads.SetLoaded(AdUnit::Rewarded2);
  Board->RequestAide();
  Board->NonRequestAide();
  EXPECT_FALSE(Demarage::PlayerWhantHelp);
}

TEST_F(NavigationTest, HintOnAPartlySolvedWordScoresEveryCell) {
  // A five-cell word with two cells filled: five points, in the score and the grid's entry.
  Level row{5, 2, {"", "", "", "", "", "A", "A", "A", "A", "A"}, {"0 1 2 3 4"}, {"?"}, {"كتابة"}};
  DataSaver progress = FreshProgress(1);
  progress.CharactersSaved[0] = "كت00000000";
  progress.Points[0] = 7;
  Prefs.SetInt("MyScor", 20);
  Open(LevelsOf({row}), progress);
  Demarage::PlayerWhantHelp = true;
  // The two letters already present count too: 20 + 5 = 25 and 7 + 5 = 12, where counting new
  // letters alone would give 23 and 10.
  Swipe(0, 1);
  EXPECT_EQ(Demarage::ScorGenerale, 25);
  EXPECT_EQ(State->dataSaver.Points[0], 12);
  EXPECT_EQ(Prefs.GetInt("MyScor"), 25);
  EXPECT_TRUE(Board->TashihListToView.empty());
  EXPECT_TRUE(Board->CorrectAnswer.empty());
}

TEST_F(NavigationTest, HintClosesTheKeyboardOfTheWordBeforeIt) {
  Open(LevelsOf({grids::Ring()}), FreshProgress(1));
  Swipe(0, 1);  // كتب, keyboard open
  ASSERT_TRUE(Board->ClavierPanel->ActiveSelf());
  // Set directly, which arms the hint without going through an ad.
  Demarage::PlayerWhantHelp = true;
  Swipe(2, 5);  // بحر, solved by the hint
  EXPECT_EQ(Shown(5), "ح");
  EXPECT_FALSE(Board->ClavierPanel->ActiveSelf());
  EXPECT_FALSE(Board->QuestionPanel->ActiveSelf());
}

TEST_F(NavigationTest, UnderAFrequencyCapAGridChangeShowsNoAdButAHintStillDoes) {
  OpenSeries(TypeMirvela::All, 0);
  // The cap holds back ads the player did not ask for. Rewarded3 therefore stays ready through
  // Next and is still there for the hint request, whose placement is Asked.
  Ads.CapUnasked = true;
  Ads.SetLoaded(AdUnit::Rewarded3);
  Board->Next();
  EXPECT_TRUE(Ads.Shown().empty());
  EXPECT_EQ(Demarage::IndexAll, 1) << "the grid changes all the same";
  Board->RequestAide();
  EXPECT_EQ(Ads.Shown(), std::vector<AdUnit>{AdUnit::Rewarded3});
  EXPECT_EQ(Ads.ShownPlacements(), std::vector<AdPlacement>{AdPlacement::Asked});
}

TEST_F(NavigationTest, ContinueAfterAdsShowsAnAdWithoutArmingAHint) {
  OpenSeries(TypeMirvela::All, 0);
  Ads.SetLoaded(AdUnit::Interstitial);
  Board->ContinueAfterAds();
  EXPECT_EQ(Ads.Shown(), std::vector<AdUnit>{AdUnit::Interstitial});
  EXPECT_FALSE(Demarage::PlayerWhantHelp);
}

TEST_F(NavigationTest, QuitGameAsksTheAppToEnd) {
  RecordedApplication app;
  // Installed before the board opens, so the quit request is recorded instead of ending the test
  // process.
  Engine.services().App = &app;
  OpenSeries(TypeMirvela::All, 0);
  Board->QuitGame();
  EXPECT_TRUE(app.QuitRequested());
}

}  // namespace
}  // namespace zr
