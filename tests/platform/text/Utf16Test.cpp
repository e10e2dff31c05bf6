/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, the count of UTF-16 units and the
 * UTF-8 validity test. Good text must survive the round trip, while bad input becomes U+FFFD
 * instead of stopping the conversion. For each bad row, Utf16Length must equal the size of the
 * converted string.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf16.h"

namespace zr {
namespace {

TEST(Utf16, ArabicLettersAreOneCodeUnitEach) {
  const std::string word = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";  // كتاب
  EXPECT_EQ(Utf8ToUtf16(word), u"\u0643\u062A\u0627\u0628");
  EXPECT_EQ(Utf16Length(word), 4u);
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(word)), word);
}

TEST(Utf16, CharactersPastTheBasicPlaneTakeTwoUnits) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
  // One character of four bytes becomes the pair D83D DE00, so the length is 2 and not 1.
  EXPECT_EQ(Utf8ToUtf16(emoji), u"\U0001F600");
  EXPECT_EQ(Utf16Length(emoji), 2u);
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), emoji);
}

struct BadUtf8Case {
  const char* Name;
  std::string Bytes;
  std::u16string Expected;
};

class Utf16BadInput : public testing::TestWithParam<BadUtf8Case> {};

TEST_P(Utf16BadInput, BecomesReplacementCharacters) {
  const BadUtf8Case& c = GetParam();
  EXPECT_FALSE(IsValidUtf8(c.Bytes));
  EXPECT_EQ(Utf8ToUtf16(c.Bytes), c.Expected);
  EXPECT_EQ(Utf16Length(c.Bytes), c.Expected.size());
}

// In these rows each bad byte gives its own U+FFFD, so ED A0 80 gives three. The literal is split
// after \x80 because the b would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf16BadInput,
    testing::Values(BadUtf8Case{"LoneContinuation",
                                "a\x80"
                                "b",
                                u"a\uFFFDb"},
                    BadUtf8Case{"TruncatedAtEnd", "\xD9", u"\uFFFD"},
                    BadUtf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    BadUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    BadUtf8Case{"PastMaximum", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    BadUtf8Case{"InvalidLeadByte", "\xFF", u"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
  const std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
  EXPECT_EQ(Utf16ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(Utf16, ValidTextIsValid) {
  EXPECT_TRUE(IsValidUtf8(""));
  // The explicit length keeps the zero byte, which is valid UTF-8, inside the string.
  EXPECT_TRUE(IsValidUtf8(std::string("a\0b", 3)));
  EXPECT_TRUE(IsValidUtf8("\xD8\xA1\xE2\x82\xAC\xF0\x9F\x98\x80"));
}

}  // namespace
}  // namespace zr
