// The stored name and the badge's initials, over names with odd spacing and letters without
// case.
#include <gtest/gtest.h>

#include "account/DisplayNames.h"

namespace zr {
namespace {

struct NameCase {
  const char* Name;
  const char* Email;
  const char* Stored;
};

class NormaliseDisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NormaliseDisplayNameTest, KeepsTwoWordsCapitalised) {
  EXPECT_EQ(NormaliseDisplayName(GetParam().Name, GetParam().Email), GetParam().Stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormaliseDisplayNameTest,
    ::testing::Values(NameCase{"aLPHA", "a@example.invalid", "Alpha"},
                      NameCase{"aLPHA bETA", "a@example.invalid", "Alpha Beta"},
                      NameCase{"aLPHA bETA gAMMA", "a@example.invalid", "Alpha Beta"},
                      NameCase{"x", "a@example.invalid", "X"},
                      // Empty pieces never make an empty word.
                      NameCase{"  alpha   beta  ", "a@example.invalid", "Alpha Beta"},
                      NameCase{" alpha", "a@example.invalid", "Alpha"},
                      // No word at all: the address's local part.
                      NameCase{"", "first.last@example.invalid", "first.last"},
                      NameCase{"   ", "first.last@example.invalid", "first.last"},
                      // Arabic has no case: it stays, whole characters only.
                      NameCase{"علي حسن", "a@example.invalid", "علي حسن"},
                      NameCase{"élodie DURAND", "a@example.invalid", "élodie Durand"}));

struct InitialsCase {
  const char* Name;
  const char* Initials;
};

class InitialsTest : public ::testing::TestWithParam<InitialsCase> {};

TEST_P(InitialsTest, FirstCharacterOfTheFirstTwoWords) {
  EXPECT_EQ(Initials(GetParam().Name), GetParam().Initials);
}

INSTANTIATE_TEST_SUITE_P(Table, InitialsTest,
                         ::testing::Values(InitialsCase{"Alpha Beta", "AB"},
                                           InitialsCase{"alpha", "A"},
                                           InitialsCase{"alpha beta gamma", "AB"},
                                           InitialsCase{"", ""}, InitialsCase{"  beta  ", "B"},
                                           InitialsCase{"a  b", "AB"},
                                           InitialsCase{"علي حسن", "عح"}));

}  // namespace
}  // namespace zr
