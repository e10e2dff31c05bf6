/*
 * Checks that a list of texts keeps each one separate, with its exact bytes, while others are
 * replaced, removed or added.
 */
#include <gtest/gtest.h>

#include "data/TextList.h"

namespace zr {
namespace {

TEST(TextList, HoldsEachTextApart) {
  // The explicit length keeps the zero byte inside the text. Empty texts at both ends must still
  // count.
  TextList list{"", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8", std::string_view("a\0b", 3), ""};
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], "");
  EXPECT_EQ(list[2], std::string_view("a\0b", 3));
  EXPECT_EQ(list.Strings(), (std::vector<std::string>{"", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8",
                                                      std::string("a\0b", 3), ""}));
}

TEST(TextList, SetGrowsOrShrinksOneTextOnly) {
  TextList list{"one", "two", "three"};
  list.Set(1, "a longer second");
  EXPECT_EQ(list, (TextList{"one", "a longer second", "three"}));
  list.Set(1, "");
  EXPECT_EQ(list, (TextList{"one", "", "three"}));
  list.pop_back();
  // Follows a removal, so leftovers of "three" would show here.
  list.push_back("four");
  EXPECT_EQ(list, (TextList{"one", "", "four"}));
}

}  // namespace
}  // namespace zr
