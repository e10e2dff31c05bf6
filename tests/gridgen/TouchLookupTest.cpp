#include "gridgen/TouchLookup.h"

#include <gtest/gtest.h>

namespace zr::gridgen {
namespace {

TEST(TouchLookup, PlainEntriesKeepTheirOrder) {
  const std::vector<std::string> lists = {"14 13 12", "12 22 32", "13 23"};
  EXPECT_TRUE(TouchLookupSelectsEveryEntry(lists));
  std::vector<int> order;
  ASSERT_TRUE(OrderForTouchLookup(lists, order));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(TouchLookup, AnEntryWhoseKeyHidesInAnEarlierOneMovesFirst) {
  // Sliding 12 to 11 also finds "112 111": entry 1 must come before entry 0.
  const std::vector<std::string> lists = {"113 112 111", "13 12 11"};
  EXPECT_FALSE(TouchLookupSelectsEveryEntry(lists));
  std::vector<int> order;
  ASSERT_TRUE(OrderForTouchLookup(lists, order));
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  EXPECT_TRUE(TouchLookupSelectsEveryEntry({lists[1], lists[0]}));
}

TEST(TouchLookup, AReversedKeyFoundElsewhereCannotBeMended) {
  // Sliding 13 to 12, against the reading order of entry 0, finds "113 123", which does
  // not hold the pair: whatever the order, that slide selects entry 1.
  const std::vector<std::string> lists = {"12 13", "113 123"};
  EXPECT_FALSE(TouchLookupSelectsEveryEntry(lists));
  std::vector<int> order;
  EXPECT_FALSE(OrderForTouchLookup(lists, order));
}

TEST(TouchLookup, EntriesThatEachHideTheOtherCannotBeOrdered) {
  // Each holds a pair of the other, so each would have to come first.
  const std::vector<std::string> lists = {"5 112 111", "112 111 5"};
  std::vector<int> order;
  EXPECT_FALSE(OrderForTouchLookup(lists, order));
}

}  // namespace
}  // namespace zr::gridgen
