/*
 * Checks that the text of a key chord is split into modifier prefixes and a key name, and that
 * text with no key name is refused.
 */
#include <gtest/gtest.h>

#include "platform/ui/KeyChord.h"

namespace zr {
namespace {

struct ChordCase {
  const char* Text;
  KeyChord Expected;
};

class KeyChordParse : public ::testing::TestWithParam<ChordCase> {};

TEST_P(KeyChordParse, PrefixesThenTheKeyName) {
  Result<KeyChord> parsed = ParseKeyChord(GetParam().Text);
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  EXPECT_EQ(parsed.Value(), GetParam().Expected);
}

// The first flag is ctrl; the other two are shift and alt. In ctrl++ the second plus is the key
// itself, and shift with no plus after it is a key name, not a prefix.
INSTANTIATE_TEST_SUITE_P(Table, KeyChordParse,
                         ::testing::Values(ChordCase{"h", {"h"}},
                                           ChordCase{"BackSpace", {"BackSpace"}},
                                           ChordCase{"ctrl+equals", {"equals", true, false, false}},
                                           ChordCase{"Shift+Alt+h", {"h", false, true, true}},
                                           ChordCase{"ctrl++", {"+", true, false, false}},
                                           ChordCase{"shift", {"shift"}}));

TEST(KeyChord, APrefixWithoutAKeyIsAnError) {
  EXPECT_FALSE(ParseKeyChord(""));
  EXPECT_FALSE(ParseKeyChord("ctrl+"));
}

}  // namespace
}  // namespace zr
