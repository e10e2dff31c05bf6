#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "data/RecordJson.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace zr {
namespace {

using test::BoardFixture;
using test::FreshProgress;
using test::LevelsOf;
namespace grids = test::grids;

class CheckingTest : public BoardFixture {
 protected:
  void OpenWith(std::string progress, int score = 0) {
    Prefs.SetInt("MyScor", score);
    DataSaver saved = FreshProgress(1);
    saved.CharactersSaved[0] = std::move(progress);
    Open(LevelsOf({grids::Ring()}), saved);
    Demarage::Sound = 1;
  }
  // Selects by a slide and types the letters.
  void Answer(int a, int b, const std::vector<std::string>& letters) {
    Swipe(a, b);
    Type(letters);
  }
  // The progress file is written at the end of the frame that changed it.
  std::string SavedFile() {
    Frame();
    Result<std::string> file = ReadWholeFile(Folder.Path() + "/DataSaveddd.json");
    return file ? file.Value() : std::string();
  }
};

TEST_F(CheckingTest, AcceptedWordScoresOnlyItsNewLetters) {
  OpenWith("0ت0000000", 10);
  // Cell 1 already shows "ت", so two keys complete the word and add 2 to the stored 10. The grid's
  // Points entry takes the new total, 12, not the 2 gained.
  Answer(0, 1, {"ك", "ب"});
  EXPECT_EQ(Demarage::ScorGenerale, 12);
  EXPECT_EQ(Prefs.GetInt("MyScor"), 12);
  EXPECT_EQ(State->dataSaver.Points[0], 12);
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "كتب000000");
  EXPECT_EQ(SavedFile(), WriteRecord(State->dataSaver));
  EXPECT_TRUE(Board->CareauxSelected.empty());
  for (int cell : {0, 1, 2}) EXPECT_EQ(ColorOf(cell), test::kNormalColor);
}

TEST_F(CheckingTest, WordWhoseLettersAreAllShownScoresNothingButSucceeds) {
  OpenWith("كتب000000", 5);
  Demarage::Sound = 0;
  Audio.Clear();
  // The word has no empty slot left, so this one key is dropped and merely triggers the check.
  Answer(0, 1, {"ك"});
  EXPECT_EQ(Demarage::ScorGenerale, 5);
  EXPECT_EQ(State->dataSaver.Points[0], 5);
  EXPECT_EQ(Audio.Played().back(), "SuccesAnswer");
  EXPECT_EQ(SavedFile(), WriteRecord(State->dataSaver));
}

TEST_F(CheckingTest, RefusedWordRewritesTheSameProgress) {
  OpenWith("0ت0000000", 4);
  // The shown "ت" keeps the middle slot, so the two keys around it spell the word backwards. The
  // file is written after a refusal too, but Points stays 0 although the score is 4.
  Answer(0, 1, {"ب", "ك"});  // بتك
  EXPECT_EQ(Demarage::ScorGenerale, 4);
  EXPECT_EQ(Prefs.GetInt("MyScor"), 4);
  EXPECT_EQ(State->dataSaver.Points[0], 0);
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "0ت0000000");
  EXPECT_EQ(SavedFile(), WriteRecord(State->dataSaver));
  EXPECT_EQ(Shown(0), "");
}

TEST_F(CheckingTest, CheckThatFillsTheLastCellCompletesTheGrid) {
  OpenWith("كتبل0حمط0");  // only cell 8 is empty
  Demarage::Sound = 0;
  LogCapture log;
  // Entry "2 5 8" already shows its first two letters, so one key submits it. The clue cell is "0"
  // in both lines and does not keep them from matching.
  Answer(2, 5, {"ر"});
  EXPECT_EQ(Board->CreatedLine, Board->HorLine);
  EXPECT_TRUE(log.ContainsText("yessssssssssssssssssssssss"));
  EXPECT_TRUE(Success->ActiveSelf());
  EXPECT_EQ(Audio.Played().back(), "SuccesLevel");
}

TEST_F(CheckingTest, HintThatFillsTheLastCellsCompletesTheGrid) {
  OpenWith("كتبل0حم00");
  Demarage::PlayerWhantHelp = true;
  Swipe(6, 7);
  EXPECT_TRUE(Success->ActiveSelf());
  // Cell 6 was already shown, yet the hint pays for all three cells; typing the two missing
  // letters would have earned 2.
  EXPECT_EQ(Demarage::ScorGenerale, 3);
}

TEST_F(CheckingTest, FreshlyRevealedLettersEnterTheProgressAtTheNextCheck) {
  RandomSource random(5);
  // The source must be in place before the grid is opened, since the letters are drawn while it is
  // built.
  Engine.services().Random = &random;
  OpenWith("");
  std::string revealed;
  for (int cell = 0; cell < 9; ++cell) revealed += Cell(cell).IsEmpty() ? "0" : Shown(cell);
  // Without a revealed letter the comparison at the end would prove nothing.
  ASSERT_NE(revealed, "000000000");
  Answer(0, 1, {"ب", "ب", "ب"});  // refused, whatever was revealed
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], revealed);
}

class InterstitialNoticeTest : public CheckingTest,
                               public ::testing::WithParamInterface<std::tuple<int, bool, bool>> {};

TEST_P(InterstitialNoticeTest, ShownAfterEveryCheckOnceTheKeysAreUsedUp) {
  auto [clicks_left, interstitial_ready, accepted] = GetParam();
  OpenWith("000000000");
  if (interstitial_ready) Ads.SetLoaded(AdUnit::Interstitial);
  Swipe(0, 1);
  Demarage::CountClickForads = clicks_left + 3;  // the three keys below bring it down
  Type(accepted ? std::vector<std::string>{"ك", "ت", "ب"}
                : std::vector<std::string>{"ب", "ت", "ك"});
  // With clicks_left 0 the counter starts at 3 and the three keys bring it to 0; with 1 it stops
  // at 1 and no notice appears. The accepted flag is absent here because a refused word counts as
  // a check too.
  EXPECT_EQ(Interstitial->ActiveSelf(), clicks_left == 0 && interstitial_ready);
}

INSTANTIATE_TEST_SUITE_P(Board, InterstitialNoticeTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool(),
                                            ::testing::Bool()));

TEST_F(CheckingTest, DelleteAllEmptiesTheGridAndItsProgressButNotTheScore) {
  OpenWith("كتبل0حمط0", 9);
  Board->DelleteAll();
  for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(Shown(cell), "");
  // Empty, not nine zeros: "000000000" would restore an empty grid, while "" counts as no progress
  // and leads to a new draw of letters.
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "");
  EXPECT_EQ(SavedFile(), WriteRecord(State->dataSaver));
  EXPECT_EQ(Demarage::ScorGenerale, 9);
  // Built again, the grid starts fresh.
  Board->LeaveGrid();
  Board->NewRectTransform();
  Frame();
  int shown = 0;
  for (int cell = 0; cell < 9; ++cell) shown += !Cell(cell).IsEmpty();
  EXPECT_GT(shown, 0);
}

TEST_F(CheckingTest, FillAllShowsTheSolutionWithoutSaving) {
  OpenWith("000000000");
  // Cells and CreatedLine change, but the progress record keeps its zeros and no file appears.
  Board->FillAll();
  EXPECT_EQ(Board->CreatedLine, Board->HorLine);
  EXPECT_EQ(Shown(8), "ر");
  EXPECT_EQ(State->dataSaver.CharactersSaved[0], "000000000");
  EXPECT_TRUE(SavedFile().empty());
}

TEST_F(CheckingTest, VerifierAllMovesOnToTheNextGrid) {
  Prefs.SetInt("MyIndexAllll", 0);
  // The grids differ in size, 9 and 8 cells, so the cell count below tells which one is built.
  Build(LevelsOf({grids::Ring(), grids::TwoWords()}), FreshProgress(2));
  Controller->PlayAll();
  Frame();
  Board->VerifierAll();
  EXPECT_EQ(Demarage::IndexAll, 1);
  EXPECT_EQ(Prefs.GetInt("MyIndexAllll"), 0) << "the test tool does not store the index";
  EXPECT_EQ(Board->TypeCareaux.size(), 8u);
  Frame();
  Board->VerifierAll();  // on the last grid it stays there
  EXPECT_EQ(Demarage::IndexAll, 1);
  EXPECT_EQ(Board->TypeCareaux.size(), 8u);
}

}  // namespace
}  // namespace zr
