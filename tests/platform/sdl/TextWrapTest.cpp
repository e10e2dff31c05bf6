#include <gtest/gtest.h>

#include "platform/sdl/TextWrap.h"
#include "platform/text/ArabicShaper.h"

namespace zr {
namespace {

using Lines = std::vector<std::string>;

// Every character one unit wide, so widths are character counts (ASCII cases).
float Units(std::string_view text) {
  return static_cast<float>(text.size());
}

struct WrapCase {
  const char* Name;
  const char* Text;
  float Width;
  Lines Expected;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksAtSpacesToFit) {
  EXPECT_EQ(WrapText(GetParam().Text, GetParam().Width, Units), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Latin, WrapTextTest,
    ::testing::Values(
        WrapCase{"FitsWhole", "one two", 7, {"one two"}},
        WrapCase{"FillsFromTheLeft", "one two three four", 9, {"one two", "three", "four"}},
        WrapCase{"LongWordAlone", "a extraordinary b", 5, {"a", "extraordinary", "b"}},
        WrapCase{"ParagraphsStartLines", "ab\ncd ef", 10, {"ab", "cd ef"}},
        WrapCase{"Empty", "", 10, {""}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Shaped Arabic is in display order: its first words are at the right end, and must stay on
// the first line.
TEST(WrapText, DisplayOrderArabicKeepsTheFirstWordsOnTheFirstLine) {
  const std::string logical_first = "الأولى الثانية";
  const std::string logical_last = "الثالثة الرابعة";
  const std::string shaped = ShapeArabic(logical_first + " " + logical_last);
  auto width_of = [](std::string_view text) { return static_cast<float>(text.size()); };
  const float half = static_cast<float>(std::max(ShapeArabic(logical_first).size(),
                                                 ShapeArabic(logical_last).size())) +
                     1;
  const Lines lines = WrapText(shaped, half, width_of);
  EXPECT_EQ(lines, (Lines{ShapeArabic(logical_first), ShapeArabic(logical_last)}));
}

TEST(HasArabic, FindsPlainAndPresentationForms) {
  EXPECT_TRUE(HasArabic("abc \xD8\xA8"));      // U+0628
  EXPECT_TRUE(HasArabic(ShapeArabic("باب")));  // presentation forms
  EXPECT_FALSE(HasArabic("Score 120"));
  EXPECT_FALSE(HasArabic("\xFF\xFE"));  // broken bytes are no letters
}

}  // namespace
}  // namespace zr
