/*
 * Builds a board scene over a series of identical grids, works the controller as a player would,
 * and checks the indices, stored preferences, panels, ads and sounds that result. The indices and
 * settings are static members of Demarage, and the stored ones are read when the scene starts, so
 * a test sets Prefs before calling Series. Opening a mode computes its index and shows the panel,
 * and leaving it clears the board and returns to the menu. Some labels and sprites change only
 * during a frame, which is why many checks follow a call to Frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/BoardFixture.h"
#include "platform/links/Application.h"
#include "platform/runtime/Log.h"

namespace zr {
namespace {

using test::BoardFixture;
using test::FreshProgress;
using test::LevelsOf;
namespace grids = test::grids;

// The constructor swaps in a recorder for links and quitting and a random source with a fixed
// seed, before Series builds the scene that uses them.
class DemarageTest : public BoardFixture {
 protected:
  DemarageTest() {
    Engine.services().App = &Links;
    Engine.services().Random = &Random;
  }
  // Gives each of the grids the same ring layout and the same progress line. An empty line stands
  // for a grid not yet begun.
  void Series(int grids, std::string progress_line = "", zr::Test test = zr::Test::No) {
    DataSaver progress = FreshProgress(static_cast<std::size_t>(grids));
    for (std::string& line : progress.CharactersSaved) line = progress_line;
    Build(LevelsOf(std::vector<Level>(static_cast<std::size_t>(grids), grids::Ring())), progress,
          test);
  }
  RecordedApplication Links;
  RandomSource Random{11};
};

TEST_F(DemarageTest, FirstStartShowsTheMenuWithDefaults) {
  Series(3);
  EXPECT_EQ(Demarage::IndexAll, 0);
  EXPECT_EQ(Demarage::ScorGenerale, 0);
  EXPECT_EQ(Demarage::Sound, 0);
  EXPECT_EQ(Demarage::CountClickForads, 60);
  EXPECT_TRUE(Menu->ActiveSelf());
  EXPECT_FALSE(Panel->ActiveSelf());
  EXPECT_FALSE(FillButton->ActiveSelf());
  EXPECT_FALSE(NextTestButton->ActiveSelf());
  EXPECT_EQ(Ads_->AideOuPanel, Help);
}

TEST_F(DemarageTest, StoredPreferencesAreReadAtStart) {
  Prefs.SetInt("MyIndexAllll", 2);
  Prefs.SetInt("MyScor", 40);
  Prefs.SetInt("MySound", 1);
  Series(3);
  EXPECT_EQ(Demarage::IndexAll, 2);
  EXPECT_EQ(Demarage::ScorGenerale, 40);
  EXPECT_EQ(Demarage::Sound, 1);
  Frame();
  EXPECT_EQ(SoundSprite->Sprite, "sound off");
}

TEST_F(DemarageTest, TestSwitchShowsTheTestButtons) {
  Series(1, "", zr::Test::Yes);
  EXPECT_TRUE(FillButton->ActiveSelf());
  EXPECT_TRUE(NextTestButton->ActiveSelf());
}

TEST_F(DemarageTest, ModeStartsComputeTheIndices) {
  // With ten grids the newest is index 9, the weak series starts at 10 - 7 = 3, and a random draw
  // must fall in 0 to 8. PlayRandom alone sets the three indices.
  Series(10);
  std::set<int> drawn;
  for (int start = 0; start < 40; ++start) {
    Controller->PlayRandom();
    drawn.insert(Demarage::IndexRandom);
    Controller->Homee();
  }
  EXPECT_EQ(Demarage::IndexToday, 9);
  EXPECT_EQ(Demarage::IndexWeak, 3);
  EXPECT_FALSE(drawn.contains(9)) << "the newest grid is never drawn";
  EXPECT_GT(drawn.size(), 1u) << "each start draws again";
  EXPECT_TRUE(*drawn.begin() >= 0 && *drawn.rbegin() <= 8);

  Controller->PlayToday();
  EXPECT_EQ(Controller->GridIndex(), 9);
  EXPECT_EQ(Label(Board->MirvelaNumber), "");  // shown from the next frame
  Frame();
  EXPECT_EQ(Label(Board->MirvelaNumber), "10");  // the tenth grid
  EXPECT_TRUE(Panel->ActiveSelf());
  EXPECT_FALSE(Menu->ActiveSelf());
  EXPECT_FALSE(Demarage::MouveIt);
  EXPECT_TRUE(Move->ActiveSelf());
  EXPECT_FALSE(Write->ActiveSelf());
}

TEST_F(DemarageTest, WeakModeStartsAtTheOldestOfTheSevenNewestAndResets) {
  Series(10, "كتبل0حمطر");
  Controller->PlayWeeak();
  Frame();
  Board->Next();
  // Next moves the weak index from 3 to 4. Starting the mode again computes it afresh, so the step
  // is not remembered.
  EXPECT_EQ(Demarage::IndexWeak, 4);
  Controller->Homee();
  Controller->PlayWeeak();
  EXPECT_EQ(Demarage::IndexWeak, 3);
}

TEST_F(DemarageTest, WeakModeWithFewerThanSevenGridsStartsAtTheFirst) {
  Series(4);
  Controller->PlayWeeak();
  Frame();
  // 4 - 7 would be -3; the start is held at 0, the first grid.
  EXPECT_EQ(Demarage::IndexWeak, 0);
  EXPECT_EQ(Board->instintiatedCareaux.size(), 9u);
}

// Leaving out the newest grid would leave none to draw from, so a series of one is the exception
// and gives index 0.
TEST_F(DemarageTest, RandomModeWithOneGridDrawsIt) {
  Series(1);
  Controller->PlayRandom();
  EXPECT_EQ(Demarage::IndexRandom, 0);
  EXPECT_EQ(Demarage::IndexWeak, 0);
}

TEST_F(DemarageTest, StoredIndexPastTheLastGridOpensTheLastGrid) {
  Prefs.SetInt("MyIndexAllll", 12);
  Series(5);
  LogCapture log;
  Controller->PlayAll();
  Frame();
  // The stored 12 is brought down to 4, the last of five grids, and the corrected value replaces
  // it in IndexAll.
  EXPECT_EQ(Demarage::IndexAll, 4);
  EXPECT_EQ(Board->instintiatedCareaux.size(), 9u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "stored grid index 12 is past the last grid (5 grids): opening grid 4"));
}

struct NextLevelCase {
  const char* Name;
  TypeMirvela Mode;
  // Applied by the test for All and Weak only; Today and Random compute their own index on
  // starting.
  int Start;
  int Expected;  // the mode's index afterwards
  bool ToMenu;
  bool Notice;         // the every-grid-solved notice
  int StoredIndexAll;  // "MyIndexAllll" afterwards
};

class NextLevelTest : public DemarageTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, LeavesTheSolvedGridByMode) {
  const NextLevelCase& c = GetParam();
  // The index for All must be stored before the scene is built, because it is read from the
  // preferences at start.
  Prefs.SetInt("MyIndexAllll", c.Mode == TypeMirvela::All ? c.Start : 0);
  Series(5, "كتبل0حمطر");
  Controller->typeMirvela = c.Mode;
  Controller->playmirvela();
  // Set after playmirvela, which computes the weak index itself: with five grids it would put 0
  // over an earlier value.
  if (c.Mode == TypeMirvela::Weak) Demarage::IndexWeak = c.Start;
  Frame();
  Success->SetActive(true);
  Ads.SetLoaded(AdUnit::Rewarded2);
  Controller->NextLevel();
  Frame();
  EXPECT_EQ(Ads.Shown(), std::vector<AdUnit>{AdUnit::Rewarded2});
  EXPECT_FALSE(Success->ActiveSelf());
  // A negative Expected skips this check; Random uses it because its index depends on the draw.
  if (c.Expected >= 0) {
    EXPECT_EQ(Demarage::IndexOf(c.Mode), c.Expected);
  }
  EXPECT_EQ(Menu->ActiveSelf(), c.ToMenu);
  EXPECT_EQ(Panel->ActiveSelf(), !c.ToMenu);
  EXPECT_EQ(AllSolved->ActiveSelf(), c.Notice);
  EXPECT_EQ(Prefs.GetInt("MyIndexAllll"), c.StoredIndexAll);
  // Going to the menu empties the board, while moving on leaves the cells of the next grid in
  // place.
  EXPECT_EQ(Board->instintiatedCareaux.empty(), c.ToMenu);
}

// Five grids make 4 the last index. From there All and Weak keep their index, go to the menu and
// show the notice; Today goes to the menu without it, even though it is on the same grid.
INSTANTIATE_TEST_SUITE_P(
    Demarage, NextLevelTest,
    ::testing::Values(NextLevelCase{"All", TypeMirvela::All, 2, 3, false, false, 3},
                      NextLevelCase{"AllLast", TypeMirvela::All, 4, 4, true, true, 4},
                      NextLevelCase{"Weak", TypeMirvela::Weak, 1, 2, false, false, 0},
                      NextLevelCase{"WeakLast", TypeMirvela::Weak, 4, 4, true, true, 0},
                      NextLevelCase{"Today", TypeMirvela::Today, 4, 4, true, false, 0},
                      NextLevelCase{"Random", TypeMirvela::Random, 0, -1, true, false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DemarageTest, HomeKeepsIndicesScoreAndProgress) {
  Prefs.SetInt("MyIndexAllll", 1);
  Series(3, "000000000");
  Controller->PlayAll();
  Frame();
  Demarage::Sound = 1;
  Swipe(0, 1);
  Type({"ك", "ت", "ب"});
  // A copy taken after the three letters, so the comparison below catches a change made by going
  // home.
  const DataSaver progress = State->dataSaver;
  Ads.SetLoaded(AdUnit::Interstitial);
  Controller->Homee();
  Frame();
  EXPECT_EQ(Ads.Shown(), std::vector<AdUnit>{AdUnit::Interstitial});
  EXPECT_TRUE(Menu->ActiveSelf());
  EXPECT_FALSE(Panel->ActiveSelf());
  EXPECT_TRUE(Board->instintiatedCareaux.empty());
  EXPECT_TRUE(Board->HorLine.empty());
  EXPECT_TRUE(Board->TashihListToView.empty());
  EXPECT_EQ(Engine.FindObjectsOfType<Careau>().size(), 0u);
  EXPECT_EQ(Demarage::IndexAll, 1);
  EXPECT_EQ(Demarage::ScorGenerale, 3);
  EXPECT_EQ(State->dataSaver, progress);

  Controller->PlayAll();
  Frame();
  EXPECT_EQ(Shown(0), "ك");
  EXPECT_EQ(Shown(2), "ب");
  // The cells were destroyed on the way to the menu, so the letters seen here are rebuilt from the
  // saved line: three typed, six still 0.
  EXPECT_EQ(Board->CreatedLine, "كتب000000");
}

TEST_F(DemarageTest, BackFromTheMenuTheKeyboardIsClosed) {
  Series(2, "000000000");
  Controller->PlayAll();
  Frame();
  Demarage::Sound = 1;
  Swipe(0, 1);
  ASSERT_TRUE(Board->ClavierPanel->ActiveSelf());
  Controller->Homee();
  Controller->PlayAll();
  Frame();
  EXPECT_FALSE(Board->ClavierPanel->ActiveInHierarchy());
}

TEST_F(DemarageTest, WithNoAdTheScreensStillChange) {
  Series(2, "كتبل0حمطر");
  Controller->PlayAll();
  Frame();
  Controller->NextLevel();
  EXPECT_EQ(Demarage::IndexAll, 1);
  Controller->Homee();
  EXPECT_TRUE(Menu->ActiveSelf());
  // No ad was marked as loaded, so both screen changes must happen without waiting for one.
  EXPECT_TRUE(Ads.Shown().empty());
}

TEST_F(DemarageTest, SoundSwitchSilencesEveryEffect) {
  Series(1);
  Controller->SoundManager();
  EXPECT_EQ(Demarage::Sound, 1);
  EXPECT_EQ(Prefs.GetInt("MySound"), 1);
  Frame();
  EXPECT_EQ(SoundSprite->Sprite, "sound off");
  // Forgets what was played so far, so the empty list below speaks for the six calls that follow.
  Audio.Clear();
  Controller->SuccesAnswerSound();
  Controller->WrangAnswerSound();
  Controller->DelleteOneCharacterSound();
  Controller->SelectedSound();
  Controller->WrangSelectedSound();
  Controller->LevelCompleted();
  EXPECT_TRUE(Audio.Played().empty());
  EXPECT_TRUE(Success->ActiveSelf()) << "the success panel shows even in silence";

  Controller->SoundManager();
  EXPECT_EQ(Demarage::Sound, 0);
  EXPECT_EQ(Prefs.GetInt("MySound"), 0);
  Frame();
  EXPECT_EQ(SoundSprite->Sprite, "sound on");
  Controller->SuccesAnswerSound();
  Controller->WrangAnswerSound();  // the same frame: both sound
  // Two effects in one frame are both heard, and the empty Stopped list shows that the second did
  // not cut off the first.
  EXPECT_EQ(Audio.Played(), (std::vector<std::string>{"SuccesAnswer", "WrangAnswer"}));
  EXPECT_TRUE(Audio.Stopped().empty());
}

// Mouuve sets the flag and swaps the two buttons, Mouve clears the flag alone, and Write brings
// the first button back.
TEST_F(DemarageTest, MoveAndWriteModes) {
  Series(1);
  Controller->PlayAll();
  Controller->Mouuve();
  EXPECT_TRUE(Demarage::MouveIt);
  EXPECT_FALSE(Move->ActiveSelf());
  EXPECT_TRUE(Write->ActiveSelf());
  Controller->Mouve();
  EXPECT_FALSE(Demarage::MouveIt);
  EXPECT_TRUE(Write->ActiveSelf()) << "Mouve leaves the buttons as they are";
  Controller->Write();
  EXPECT_TRUE(Move->ActiveSelf());
  EXPECT_FALSE(Write->ActiveSelf());
}

TEST_F(DemarageTest, LinksAndExits) {
  Series(1);
  Controller->Rate();
  Controller->More();
  EXPECT_EQ(Links.OpenedLinks(), (std::vector<std::string>{"https://store.example/zerunda",
                                                           "https://store.example/developer"}));
  State->store = Store::Ios;
  Controller->More();
  // The count stays at the two links opened before, so More opens nothing when the store is Ios.
  EXPECT_EQ(Links.OpenedLinks().size(), 2u);
  Controller->Quit();
  EXPECT_TRUE(Links.QuitRequested());
}

TEST_F(DemarageTest, ToPersistentOpensTheFirstScene) {
  bool built = false;
  Engine.RegisterScene("Persistent", [&](Scene&) { built = true; });
  Series(1);
  Controller->To_Persistent();
  Frame();
  EXPECT_TRUE(built);
  EXPECT_EQ(Engine.ActiveSceneName(), "Persistent");
  EXPECT_EQ(Persistent::instance, State) << "the state object survives";
}

TEST_F(DemarageTest, LogsTheFourIndicesEveryFrame) {
  Series(10);
  Controller->PlayToday();
  // Capture starts after PlayToday, so only lines written by the three frames are compared.
  LogCapture log;
  Frames(3);
  std::vector<LogLine> expected = {
      {LogLevel::Error, "index Today = 9"},
      {LogLevel::Error, "Index All = 0"},
      {LogLevel::Error, "Index Weak = 3"},
      {LogLevel::Error, "Index Random = " + std::to_string(Demarage::IndexRandom)},
      {LogLevel::Error, "(last 4 lines repeated 2 times)"}};
  EXPECT_EQ(log.Lines(), expected);
}

}  // namespace
}  // namespace zr
