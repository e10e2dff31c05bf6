/*
 * Calls three board rules directly, without a scene: the straight-line check on cell positions,
 * the building of answer slots and the reversal of a word. The first runs over a table of named
 * cases, the others on fixed words.
 */
#include <gtest/gtest.h>

#include "board/BoardRules.h"

namespace zr {
namespace {

struct RunCase {
  const char* Name;
  std::vector<Vec2> Positions;
  bool Straight;
};

class IsStraightRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(IsStraightRunTest, TellsARowOrAColumn) {
  EXPECT_EQ(IsStraightRun(GetParam().Positions), GetParam().Straight);
}

// An empty list and a single cell count as straight. Diagonal has equal steps but its cells share
// neither X nor Y, so it is refused.
INSTANTIATE_TEST_SUITE_P(Cases, IsStraightRunTest,
                         ::testing::Values(RunCase{"Empty", {}, true},
                                           RunCase{"OneCell", {{5, 5}}, true},
                                           RunCase{"Row", {{0, 1}, {1, 1}, {2, 1}}, true},
                                           RunCase{"Column", {{2, 0}, {2, 1}, {2, 2}}, true},
                                           RunCase{"Bent", {{0, 0}, {1, 0}, {1, 1}}, false},
                                           RunCase{"Diagonal", {{0, 0}, {1, 1}, {2, 2}}, false}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           // GoogleTest puts this into the test name, so a new case needs a unique
                           // Name without spaces.
                           return std::string(info.param.Name);
                         });

TEST(SpacedSlotsTest, SpacesGetTheirSlotAndShownLettersKeepTheirPlaces) {
  // "أم درمان": two letters, a space, five letters; the second and fourth letters are shown.
  const std::vector<std::string> shown = {"", "م", "", "ر", "", "", ""};
  // The space takes a slot but no entry of the shown list, so entry 3, "ر", lands in slot 4.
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
