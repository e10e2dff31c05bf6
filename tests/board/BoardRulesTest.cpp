#include <gtest/gtest.h>

#include "board/BoardRules.h"

namespace zr {
namespace {

struct PairCase {
  const char* Name;
  std::vector<std::vector<int>> Entries;
  int First;
  int Second;
  int Expected;
};

class FindEntryWithPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(FindEntryWithPairTest, NamesTheFirstEntryWithThePairInThatOrder) {
  const PairCase& c = GetParam();
  EXPECT_EQ(FindEntryWithPair(c.Entries, c.First, c.Second), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindEntryWithPairTest,
    ::testing::Values(PairCase{"Consecutive", {{3, 4, 5}}, 4, 5, 0},
                      PairCase{"WrongOrder", {{3, 4, 5}}, 5, 4, -1},
                      PairCase{"NotNeighbours", {{3, 4, 5}}, 3, 5, -1},
                      PairCase{"LowestEntryWins", {{1, 2}, {9, 1, 2}}, 1, 2, 0},
                      PairCase{"AcrossTwoEntries", {{1, 2}, {3, 4}}, 2, 3, -1},
                      PairCase{"NoEntries", {}, 1, 2, -1},
                      PairCase{"SingleCellEntry", {{7}}, 7, 7, -1}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.Name); });

struct RunCase {
  const char* Name;
  std::vector<Vec2> Positions;
  bool Straight;
};

class IsStraightRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(IsStraightRunTest, TellsARowOrAColumn) {
  EXPECT_EQ(IsStraightRun(GetParam().Positions), GetParam().Straight);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsStraightRunTest,
                         ::testing::Values(RunCase{"Empty", {}, true},
                                           RunCase{"OneCell", {{5, 5}}, true},
                                           RunCase{"Row", {{0, 1}, {1, 1}, {2, 1}}, true},
                                           RunCase{"Column", {{2, 0}, {2, 1}, {2, 2}}, true},
                                           RunCase{"Bent", {{0, 0}, {1, 0}, {1, 1}}, false},
                                           RunCase{"Diagonal", {{0, 0}, {1, 1}, {2, 2}}, false}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(SpacedSlotsTest, SpacesGetTheirSlotAndShownLettersKeepTheirPlaces) {
  // "أم درمان": two letters, a space, five letters; the second and fourth letters are shown.
  const std::vector<std::string> shown = {"", "م", "", "ر", "", "", ""};
  const std::vector<std::string> slots = SpacedSlots("أم درمان", shown, "_ ", "  ");
  const std::vector<std::string> expected = {"_ ", "م", "  ", "_ ", "ر", "_ ", "_ ", "_ "};
  EXPECT_EQ(slots, expected);
}

TEST(SpacedSlotsTest, FewerShownEntriesThanLettersLeavesTheRestEmpty) {
  EXPECT_EQ(SpacedSlots("ab c", std::vector<std::string>{"a"}, "_", " "),
            (std::vector<std::string>{"a", "_", " ", "_"}));
}

TEST(ReversedTest, ReversesByUtf16Units) {
  EXPECT_EQ(Reversed("كتب"), "بتك");
}

}  // namespace
}  // namespace zr
