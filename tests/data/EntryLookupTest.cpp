#include <gtest/gtest.h>

#include "data/EntryLookup.h"

namespace zr {
namespace {

struct SlideCase {
  std::vector<std::string> Entries;
  int A;
  int B;
  int Expected;
};

class EntryLookupTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(EntryLookupTest, FindsTheEntryThePlayerTouched) {
  const SlideCase& c = GetParam();
  EXPECT_EQ(FindEntryBySlide(c.Entries, c.A, c.B), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Slides, EntryLookupTest,
                         ::testing::Values(
                             // The first entry listing the pair wins, whatever its length.
                             SlideCase{{"11 12 13", "12 13 14"}, 12, 13, 0},
                             // Sliding backwards finds the reversed pair.
                             SlideCase{{"11 12 13", "12 13 14"}, 13, 12, 0},
                             // 11 cells wide: a slide from 3 down to 14 must not pick "13 14".
                             SlideCase{{"12 13 14", "3 14 25"}, 3, 14, 1},
                             // Text containment is not a pair: "12 3 4" does not list 2 then 3.
                             SlideCase{{"12 3 4", "2 31"}, 2, 3, -1},
                             // Cells of one entry that are not neighbours in its list are no pair.
                             SlideCase{{"1 2 3"}, 1, 3, -1},
                             // Empty and malformed entries are skipped, never a crash.
                             SlideCase{{"", "x y", "7  8", "7 8"}, 7, 8, 3},
                             SlideCase{{}, 0, 1, -1}));

}  // namespace
}  // namespace zr
