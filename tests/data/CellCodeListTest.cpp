/*
 * Checks that a list of cell codes returns exactly the strings put in, by index and by iteration,
 * and still does after edits.
 */
#include <gtest/gtest.h>

#include "data/CellCodeList.h"
#include "data/CellCodes.h"

namespace zr {
namespace {

TEST(CellCodeList, EveryCodeComesBackAsItWas) {
  // Mixes clue codes with near misses in case, length and trailing space, plus an empty code and a
  // two-byte letter.
  const std::vector<std::string> codes = {"A",    "B", "C", "KK", "kk",  "QNA",  "QNB", "QNAA",
                                          "QNBB", "",  "b", "a",  "qna", "QNA ", "x y", "\xD8\xA8"};
  const CellCodeList list(codes);
  ASSERT_EQ(list.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(list[i], codes[i]);
    EXPECT_EQ(list.IsClue(i), IsClueCode(codes[i])) << codes[i];
  }
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), codes);
}

TEST(CellCodeList, SetAndPopKeepTheOtherCells) {
  CellCodeList list{"x", "QNA", "y", ""};
  list.Set(0, "QNB");  // an unusual code replaced by a clue code
  list.Set(3, "z");    // and the other way
  list.Set(2, "w");
  EXPECT_EQ(list, (CellCodeList{"QNB", "QNA", "w", "z"}));
  list.pop_back();
  EXPECT_EQ(list, (CellCodeList{"QNB", "QNA", "w"}));
  list.push_back("v");
  // Index 3 held z before the pop, so the new code must replace it completely.
  EXPECT_EQ(list[3], "v");
}

}  // namespace
}  // namespace zr
