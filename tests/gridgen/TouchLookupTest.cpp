#include <gtest/gtest.h>

#include "gridgen/TouchLookup.h"

namespace zr::gridgen {
namespace {

struct ListsCase {
  const char* Name;
  std::vector<std::string> Lists;
  bool Selectable;
};

class TouchLookupTest : public testing::TestWithParam<ListsCase> {};

TEST_P(TouchLookupTest, EverySlideAlongAnAnswerSelectsIt) {
  EXPECT_EQ(TouchLookupSelectsEveryEntry(GetParam().Lists), GetParam().Selectable);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TouchLookupTest,
    testing::Values(
        // Across answers read right to left, down answers top to bottom, crossing at 12 and 13.
        ListsCase{"PlainCrossing", {"14 13 12", "12 22 32", "13 23"}, true},
        // "112 111" holds the text "12 11" but not the pair: the earlier entry does not steal it.
        ListsCase{"TextInsideALongerNumber", {"113 112 111", "13 12 11"}, true},
        // 11 cells wide: the slide 3 to 14 is entry 1's, although "13 14" ends in "3 14" as text.
        ListsCase{"TextAcrossTwoItems", {"12 13 14", "3 14 25"}, true},
        // Two entries holding the same pair: the later one can never be selected there.
        ListsCase{"SharedPair", {"12 13", "5 12 13"}, false},
        // The same pair reversed: each entry gets one direction of the slide only.
        ListsCase{"SharedReversedPair", {"12 13", "13 12"}, false},
        // A list that is not cell numbers cannot be slid along.
        ListsCase{"NotNumbers", {"12 x"}, false}, ListsCase{"EmptyList", {""}, false}),
    [](const testing::TestParamInfo<ListsCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace zr::gridgen
