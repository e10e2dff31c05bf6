#include <gtest/gtest.h>

#include "data/AnswerEntries.h"
#include "data/EntryList.h"

namespace zr {
namespace {

struct EntryCase {
  std::string Text;
  std::vector<std::int16_t> Cells;
  bool KeptAsWritten;
};

class EntryListTest : public testing::TestWithParam<EntryCase> {};

// Every text comes back as it was, whatever it holds, and its cells are what the board reads.
TEST_P(EntryListTest, KeepsTheTextAndReadsTheCells) {
  const EntryCase& c = GetParam();
  EntryList list{"1 2", c.Text, "3 4"};
  EXPECT_EQ(list.Text(1), c.Text);
  const std::span<const std::int16_t> cells = list.Cells(1);
  EXPECT_EQ(std::vector<std::int16_t>(cells.begin(), cells.end()), c.Cells);
  EXPECT_EQ(list.WrittenText(1) != nullptr, c.KeptAsWritten);
  const std::optional<std::vector<int>> parsed = ParseCareauxToUse(c.Text);
  EXPECT_EQ(parsed.value_or(std::vector<int>{}), std::vector<int>(c.Cells.begin(), c.Cells.end()));
  EXPECT_EQ(list.Text(0), "1 2");
  EXPECT_EQ(list.Text(2), "3 4");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EntryListTest,
    testing::Values(
        EntryCase{"12 13 14", {12, 13, 14}, false}, EntryCase{"", {}, false},
        EntryCase{"0", {0}, false}, EntryCase{"32767 0", {32767, 0}, false},
        // Readable, but not in the plain form: kept so that the file is written back unchanged.
        EntryCase{"012 13", {12, 13}, true}, EntryCase{"-0", {0}, true},
        EntryCase{"-5 -6", {-5, -6}, true},
        // Not readable: no cells, and the grid rules name the text.
        EntryCase{"1  2", {}, true}, EntryCase{" 1", {}, true}, EntryCase{"1 ", {}, true},
        EntryCase{"1 x", {}, true}, EntryCase{"32768", {}, true}, EntryCase{"+1", {}, true},
        EntryCase{"1\t2", {}, true}));

TEST(EntryList, SetAndPopKeepTheOtherEntries) {
  EntryList list{"1 2", "01 2", "3 4", "x"};
  list.Set(1, "5 6");
  list.Set(2, "007");
  EXPECT_EQ(list, (EntryList{"1 2", "5 6", "007", "x"}));
  list.pop_back();
  list.pop_back();
  EXPECT_EQ(list, (EntryList{"1 2", "5 6"}));
  EXPECT_EQ(list.WrittenText(1), nullptr);
}

}  // namespace
}  // namespace zr
