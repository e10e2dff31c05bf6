/*
 * Builds grids from the bundled bank and from small hand-made ones, and checks both the results
 * and the refusals. Over several sizes and seeds, each built grid goes through the validator, the
 * layout checks and the quality gates. Further tests cover repeatability by seed and building a
 * second grid after the first one's answers are excluded. The last group asks for grids that
 * cannot exist and expects an error message instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "BankFixture.h"
#include "GridLayoutChecks.h"
#include "data/GridValidator.h"
#include "gridgen/GridBuilder.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

using test::BundledBank;
using test::ExpectLayout;

// Both count the frame of clue cells in the top row and right column, so a 4x6 grid has at most
// 3x5 cells for letters.
struct Size {
  int W, H;
};

class GridBuilderSizes : public testing::TestWithParam<Size> {};

TEST_P(GridBuilderSizes, EveryGridBuiltOverManySeedsIsValid) {
  // With 8 seeds, at least 8 * 3 / 4 = 6 must build. The division rounds down, so 7 seeds would
  // ask for only 5.
  constexpr int kSeeds = 8;
  int built = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    BuildOptions options;
    options.Width = GetParam().W, options.Height = GetParam().H,
    options.Seed = static_cast<std::uint32_t>(seed);
    const Result<Mirvela> grid = BuildGrid(BundledBank(), options);
    if (!grid) {
      // A seed may fail only because the search found no grid. Another message, such as "bank too
      // small", fails the test, as it would point to the request and not to the seed.
      EXPECT_NE(grid.ErrorMessage().find("grid found"), std::string::npos) << grid.ErrorMessage();
      continue;
    }
    ++built;
    EXPECT_EQ(grid.Value().HorizontalCareaux, options.Width);
    EXPECT_EQ(grid.Value().VerticalCareaux, options.Height);
    for (const GridFault& fault : ValidateLevel(MirvelaToLevel(grid.Value())))
      ADD_FAILURE() << "seed " << seed << " entry " << fault.Entry << ": " << fault.Text;
    ExpectLayout(grid.Value());
    for (const std::string& fault :
         GridGateFaults(MirvelaToLevel(grid.Value()), RootKeysOf(BundledBank().Entries())))
      ADD_FAILURE() << "seed " << seed << ": " << fault;
  }
  // Building may fail for a seed; it must not fail for most.
  EXPECT_GE(built, kSeeds * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GridBuilderSizes,
                         testing::Values(Size{4, 6}, Size{6, 6}, Size{7, 5}, Size{8, 8},
                                         Size{9, 11}, Size{10, 10}, Size{10, 12}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
                         });

TEST(GridBuilder, TheSameSeedGivesTheSameGridAndOtherSeedsOthers) {
  BuildOptions options;
  options.Width = 8, options.Height = 9, options.Seed = 77;
  const Result<Mirvela> first = BuildGrid(BundledBank(), options);
  const Result<Mirvela> again = BuildGrid(BundledBank(), options);
  ASSERT_TRUE(first && again);
  // Compares the whole record, clues and cell codes included, while the check for another seed
  // looks at the answers alone.
  EXPECT_EQ(first.Value(), again.Value());
  options.Seed = 78;
  const Result<Mirvela> other = BuildGrid(BundledBank(), options);
  ASSERT_TRUE(other);
  EXPECT_NE(first.Value().Answer, other.Value().Answer);
}

TEST(GridBuilder, UsesOnlyTheAnswersLeftInTheBank) {
  // Works on a copy, since the bundled bank is shared by the tests of the program and Exclude
  // changes the bank it is called on.
  ClueBank bank = BundledBank();
  BuildOptions options;
  options.Width = 7, options.Height = 7, options.Seed = 5;
  const Result<Mirvela> first = BuildGrid(bank, options);
  ASSERT_TRUE(first);
  std::vector<std::u16string> used;
  for (std::string_view answer : first.Value().Answer) {
    std::u16string letters = Utf8ToUtf16(answer);
    // Exclude is given bare letters, the form the bank keeps in Letters, so the space in an answer
    // such as "أبو ظبي" has to go first.
    std::erase(letters, u' ');
    used.push_back(letters);
  }
  bank.Exclude(used);
  const Result<Mirvela> second = BuildGrid(bank, options);
  ASSERT_TRUE(second);
  const std::set<std::string> before(first.Value().Answer.begin(), first.Value().Answer.end());
  for (std::string_view answer : second.Value().Answer)
    EXPECT_FALSE(before.contains(std::string(answer))) << answer;
}

struct Impossible {
  const char* Name;
  int W, H;
  std::string Bank;
  std::string Expected;
};

class GridBuilderRefuses : public testing::TestWithParam<Impossible> {};

TEST_P(GridBuilderRefuses, WithAClearMessage) {
  ClueBank bank;
  (void)bank.AddTsv(GetParam().Bank, "bank.tsv");
  BuildOptions options;
  options.Width = GetParam().W, options.Height = GetParam().H;
  const Result<Mirvela> grid = BuildGrid(bank, options);
  // Must stop here if a grid was built, because the next check reads an error message.
  ASSERT_FALSE(grid);
  EXPECT_NE(grid.ErrorMessage().find(GetParam().Expected), std::string::npos)
      << grid.ErrorMessage();
}

// Two-letter answers from {ب ت ث} to {س ش ص}: no answer can start where another ends,
// so no dense grid exists, and the search has to give up.
std::string DisjointBank() {
  // Three first letters and six last ones give 18 answers, and no letter is in both lists. That is
  // enough for the 6x6 case to get past "bank too small" and reach the search.
  const char* const first[] = {"ب", "ت", "ث"};
  const char* const second[] = {"س", "ش", "ص", "ض", "ط", "ظ"};
  std::string text;
  for (const char* a : first) {
    for (const char* b : second) text += std::string(a) + b + "\tكلمة\n";
  }
  return text;
}

// NoGrid and HugeGrid have an empty bank yet expect a size message, so the size has to be checked
// before the bank. In the 4x4 case at most three letters fit in a line, so its six five-letter
// answers count for nothing. In the 3x3 case the letters alone would fit: rows بس and شب with
// columns بش and سب, so crossings are not what rules it out.
INSTANTIATE_TEST_SUITE_P(
    Requests, GridBuilderRefuses,
    testing::Values(
        Impossible{"NarrowGrid", 2, 8, "قمر\tتابع\n", "size too small"},
        Impossible{"FlatGrid", 8, 2, "قمر\tتابع\n", "size too small"},
        Impossible{"NoGrid", 0, 0, "", "size too small"},
        Impossible{"HugeGrid", 31, 10, "", "size too large"},
        Impossible{"EmptyBank", 6, 6, "", "bank too small"},
        Impossible{"TinyBank", 10, 12, "قمر\tتابع\nشمس\tنجم\nبحر\tماء\n", "bank too small"},
        Impossible{
            "AnswersTooLongForTheGrid", 4, 4,
            "قمرين\tتابعان\nشمسان\tنجمان\nبحرين\tبلد\nنهرين\tماءان\nجبلين\tعاليان\nسهلين\tأرضان\n",
            "bank too small"},
        Impossible{"AnswersThatNeverCross", 6, 6, DisjointBank(), "no 6x6 grid found"},
        // Inside a 3x3 frame every answer has two letters: the gates allow few.
        Impossible{"OnlyTwoLetterAnswersFit", 3, 3, DisjointBank() + "سب\tكلمة\nشب\tكلمة\n",
                   "no 3x3 grid found"}),
    [](const testing::TestParamInfo<Impossible>& info) { return info.param.Name; });

}  // namespace
}  // namespace zr::gridgen
