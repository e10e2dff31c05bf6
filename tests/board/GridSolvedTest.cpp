#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/GridSolved.h"

namespace zr {
namespace {

namespace grids = test::grids;

// The ring's answers: كتب 0 1 2, كلم 0 3 6, بحر 2 5 8, مطر 6 7 8; cell 4 is the clue.
constexpr const char* kRingSolved = "كتبل0حمطر";

TEST(GridSolved, EveryAnswerLetterMustStandInItsCell) {
  struct Case {
    const char* progress;
    bool solved;
  };
  for (const Case& c :
       {Case{kRingSolved, true}, Case{"كتبل0حمط0", false},  // the last letter missing
        Case{"كتبل0حمطب", false},                           // a wrong letter where ر belongs
        Case{"كتبل0حمطرر", false},                          // one character too many
        Case{"", false},                                    // never played
        Case{"000000000", false}})
    EXPECT_EQ(IsGridSolved(grids::Ring(), c.progress), c.solved) << c.progress;
}

TEST(GridSolved, AGridWithoutAnswersOrWithEntriesOffTheGridIsNeverSolved) {
  Level no_answers = grids::Ring();
  no_answers.CareauxToUse = {};
  no_answers.Questions = {};
  no_answers.Answers = {};
  EXPECT_FALSE(IsGridSolved(no_answers, kRingSolved));
  Level off_grid = grids::Ring();
  off_grid.CareauxToUse = {"0 1 99", "0 3 6", "2 5 8", "6 7 8"};
  EXPECT_FALSE(IsGridSolved(off_grid, kRingSolved));
}

TEST(GridSolved, TheSeriesIsSolvedWhenEveryGridIs) {
  const Levels two = test::LevelsOf({grids::Ring(), grids::Ring()});
  DataSaver progress = test::FreshProgress(2);
  progress.CharactersSaved = {kRingSolved, kRingSolved};
  EXPECT_TRUE(IsSeriesSolved(two, progress));
  progress.CharactersSaved[0] = "كتبل0حمط0";
  EXPECT_FALSE(IsSeriesSolved(two, progress)) << "an old grid left unsolved";
  progress.CharactersSaved = {kRingSolved};
  EXPECT_FALSE(IsSeriesSolved(two, progress)) << "no progress for the second grid";
  EXPECT_FALSE(IsSeriesSolved(Levels{}, DataSaver{}));
}

}  // namespace
}  // namespace zr
