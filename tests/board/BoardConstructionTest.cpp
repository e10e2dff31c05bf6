#include <gtest/gtest.h>

#include <set>

#include "board/BoardFixture.h"
#include "data/RecordJson.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "platform/text/ArabicShaper.h"

namespace zr {
namespace {

using test::BoardFixture;
using test::FreshProgress;
using test::LevelsOf;
namespace grids = test::grids;

class BoardConstructionTest : public BoardFixture {
 protected:
  std::string ProgressFile() { return Folder.Path() + "/DataSaveddd.json"; }
};

TEST_F(BoardConstructionTest, CellsFollowTheCodesInRowMajorOrder) {
  // 5x4: the nine clue codes, "b" and "" are letter cells; entries cover every letter cell.
  Level grid{5,
             4,
             {"A",   "B",   "C",    "KK",   "kk",  //
              "",    "",    "",     "",     "",    //
              "QNA", "QNB", "QNAA", "QNBB", "b",  "a", "qna", "b", "", ""},
             {"5 6 7 8 9", "15 16 17 18 19", "9 14 19"},
             {"", "", ""},
             {"كتابة", "سمكةا", "ةزا"}};
  // Letters must agree where entries cross: cell 9 is "ة" (both), cell 19 is "ا" (both).
  Open(LevelsOf({grid}), FreshProgress(1));
  ASSERT_EQ(Board->instintiatedCareaux.size(), 20u);
  std::string types;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Cell(i).Number, i);
    types += Cell(i).Type;
    // Five to a row, column 0 at the left edge as the scene lays them out: the cell lists
    // of across answers run from the right.
    EXPECT_EQ(Cell(i).Position().X, (i % 5) * 60.0f) << "cell " << i;
    EXPECT_EQ(Cell(i).Position().Y, (i / 5) * 60.0f) << "cell " << i;
  }
  EXPECT_EQ(types, "NNNNNBBBBBNNNNBBBBBB");
  EXPECT_EQ(Board->BlanCareaux.size(), 11u);
  EXPECT_EQ(Board->HorLine, "00000كتابة0000زسمكةا");
  EXPECT_EQ(Board->FirstWidth, 5 * 60.0f);
  EXPECT_EQ(Board->FirstHeight, 4 * 60.0f);
  EXPECT_EQ(Board->rt->Size().X, 5 * 60.0f);
  EXPECT_EQ(Board->rt->Size().Y, 4 * 60.0f);
  EXPECT_EQ(Board->AnswersWithoutEspace, Board->Answers);
}

TEST_F(BoardConstructionTest, EveryRebuildShowsTheCaptionAndAnEmptyAnswer) {
  Open(LevelsOf({grids::Ring(), grids::Ring()}), FreshProgress(2));
  Board->Answer->Value = "x";
  Board->Question->Value = "y";
  Board->LeaveGrid();
  Board->NewRectTransform();
  EXPECT_EQ(Label(Board->Question), ":ﻝﺍﺆﺴﻟﺍ");
  EXPECT_EQ(Label(Board->Answer), "");
  EXPECT_FALSE(Board->QuestionPanel->ActiveSelf());
}

TEST_F(BoardConstructionTest, SavedProgressIsRestoredAndNothingIsRevealed) {
  DataSaver progress = FreshProgress(1);
  progress.CharactersSaved[0] = "0ت00000ط0";
  Open(LevelsOf({grids::Ring()}), progress);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(i), i == 1 ? "ت" : i == 7 ? "ط" : "") << "cell " << i;
  EXPECT_EQ(Board->CreatedLine, "0ت00000ط0");
  EXPECT_FALSE(FileExists(ProgressFile())) << "a restore writes nothing";
  EXPECT_TRUE(Ads.Requested().size() == 5u) << "no new banner for a restored grid";
}

TEST_F(BoardConstructionTest, AllZeroProgressRestoresAnEmptyGrid) {
  DataSaver progress = FreshProgress(1);
  progress.CharactersSaved[0] = "000000000";
  Open(LevelsOf({grids::Ring()}), progress);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(i), "");
}

TEST_F(BoardConstructionTest, RestoreLeavesOutLettersThatAreNotTheGridsOwn) {
  // Written for another version of the grid: "س" is no solution letter of cell 0, and cell 4
  // is a clue cell.
  DataSaver progress = FreshProgress(1);
  progress.CharactersSaved[0] = "ست00ب0000";
  LogCapture log;
  Open(LevelsOf({grids::Ring()}), progress);
  EXPECT_EQ(Shown(0), "");
  EXPECT_EQ(Shown(1), "ت");
  EXPECT_EQ(Shown(4), "");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "progress of grid 0: 2 letters that do not belong to the grid were left out"));
}

class FreshStartTest : public BoardConstructionTest,
                       public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(FreshStartTest, RevealsRandomLettersButNeverTheLastLetterCell) {
  RandomSource random(GetParam());
  Engine.services().Random = &random;
  DataSaver progress = FreshProgress(1);
  progress.CharactersSaved[0] = "0ت0";  // wrong length: no progress
  Ads.ClearRecords();
  Open(LevelsOf({grids::Ring()}), progress);

  std::set<int> shown;
  for (Careau* cell : Board->BlanCareaux)
    if (!cell->IsEmpty()) {
      EXPECT_EQ(cell->Shown(), cell->CorrectCharacter);
      shown.insert(cell->Number);
    }
  EXPECT_GE(shown.size(), 1u);
  EXPECT_LE(shown.size(), 3u);  // three draws, repeats allowed
  EXPECT_FALSE(shown.contains(Board->BlanCareaux.back()->Number));
  // The revealed letters are the grid's progress from now on: the file holds them, so the
  // grid reopens with the same letters instead of a new draw.
  std::string line;
  for (Careau* cell : Board->instintiatedCareaux)
    line += cell->Type == "N" || cell->IsEmpty() ? "0" : cell->Shown();
  EXPECT_EQ(Board->CreatedLine, line);
  progress.CharactersSaved[0] = line;
  Result<std::string> file = ReadWholeFile(ProgressFile());
  ASSERT_TRUE(file);
  EXPECT_EQ(file.Value(), WriteRecord(progress));
  EXPECT_EQ(std::count(Ads.Requested().begin(), Ads.Requested().end(), AdUnit::Banner), 2)
      << "start-up and reveal";
}

TEST_P(FreshStartTest, RevealedLettersComeBackWhenTheGridIsOpenedAgain) {
  RandomSource random(GetParam());
  Engine.services().Random = &random;
  Open(LevelsOf({grids::Ring()}), FreshProgress(1));
  std::vector<std::string> first;
  for (Careau* cell : Board->instintiatedCareaux) first.push_back(cell->Shown());
  // Back to the menu and in again, before any word was checked: no second draw.
  Controller->Homee();
  Frame();
  Controller->PlayAll();
  Frame();
  std::vector<std::string> again;
  for (Careau* cell : Board->instintiatedCareaux) again.push_back(cell->Shown());
  EXPECT_EQ(again, first);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreshStartTest, ::testing::Values(1u, 2u, 3u, 42u, 1234u));

TEST_F(BoardConstructionTest, ShorterProgressListsAreExtendedBeforeUse) {
  // Two grids, but the progress knows only the first: the second starts fresh.
  DataSaver progress = FreshProgress(1);
  progress.CharactersSaved[0] = "000000000";
  Open(LevelsOf({grids::Ring(), grids::Ring()}), progress, 1);
  EXPECT_EQ(State->dataSaver.CharactersSaved.size(), 2u);
  EXPECT_EQ(State->dataSaver.Points, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(Board->instintiatedCareaux.size(), 9u);
}

TEST_F(BoardConstructionTest, MissingGridIsReportedAndNothingIsBuilt) {
  LogCapture log;
  Build(LevelsOf({}), FreshProgress(0));
  Controller->PlayToday();  // index -1
  Frame();
  EXPECT_TRUE(Board->instintiatedCareaux.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "grid -1 does not exist (0 grids)"));
  EXPECT_EQ(Label(Board->Question), ShapeArabic(InstintiateCareaux::kGridCannotBePlayed));
}

TEST_F(BoardConstructionTest, GridThatBreaksTheRulesIsNotBuilt) {
  Level broken = grids::Ring();
  broken.CareauxToUse.Set(3, "6 7 80");  // a cell outside the grid
  LogCapture log;
  Open(LevelsOf({broken}), FreshProgress(1));
  EXPECT_TRUE(Board->instintiatedCareaux.empty());
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "grid 0 cannot be played, entry 3: cell 80 is outside the grid (9 cells)"));
  EXPECT_EQ(Label(Board->Question), ShapeArabic(InstintiateCareaux::kGridCannotBePlayed));
  // The game goes on: the menu is reachable and another grid opens.
  Controller->Homee();
  EXPECT_TRUE(Menu->ActiveSelf());
}

TEST_F(BoardConstructionTest, PerFrameDisplayShowsScoreAndTheGridCountedFromOne) {
  Prefs.SetInt("MyScor", 17);
  Open(LevelsOf({grids::Ring(), grids::Ring()}), FreshProgress(2), 0);
  Frame();
  EXPECT_EQ(Label(Board->scors), "17");
  EXPECT_EQ(Label(Board->MirvelaNumber), "1");  // the first grid, index 0
  Board->NextForTest();
  Frame();
  EXPECT_EQ(Demarage::IndexAll, 1);
  EXPECT_EQ(Label(Board->MirvelaNumber), "2");
  EXPECT_EQ(State->user.CurrentMirvela, 1);
}

TEST_F(BoardConstructionTest, WeakModeShowsItsIndexAndLeavesTheUsersGridAlone) {
  std::vector<Level> many(9, grids::Ring());
  Build(LevelsOf(many), FreshProgress(9));
  State->user.CurrentMirvela = 5;
  Controller->PlayWeeak();
  Frames(2);
  EXPECT_EQ(Label(Board->MirvelaNumber), "3");  // index 2
  EXPECT_EQ(State->user.CurrentMirvela, 5);
}

}  // namespace
}  // namespace zr
