#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/text/ArabicShaper.h"

namespace zr {
namespace {

struct ShapeCase {
  const char* Name;
  std::string Logical;
  ShapeOptions Options;
  std::string Display;  // left to right as drawn
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.Name;
}

class ArabicShaperCases : public testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaperCases, ShapesToDisplayOrder) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(ShapeArabic(c.Logical, c.Options), c.Display);
}

constexpr ShapeOptions Board{};
constexpr ShapeOptions Hindi{.KeepDiacritics = false, .HinduNumbers = true};
constexpr ShapeOptions Tashkeel{.KeepDiacritics = true, .HinduNumbers = false};

// Expected texts are written as code points: presentation forms are easy to mistake for
// each other on screen.
INSTANTIATE_TEST_SUITE_P(
    ArabicShaper, ArabicShaperCases,
    testing::Values(
        // beh alone: isolated form
        ShapeCase{"SingleLetterIsolated", "\u0628", Board, "\uFE8F"},
        // beh yeh teh: initial, medial, final; drawn right to left
        ShapeCase{"InitialMedialFinal", "\u0628\u064A\u062A", Board, "\uFE96\uFEF4\uFE91"},
        ShapeCase{"LamAlefAlone", "\u0644\u0627", Board, "\uFEFB"},
        // seen, lam-alef joined on the right (final ligature), meem isolated after the alef
        ShapeCase{"LamAlefInWord", "\u0633\u0644\u0627\u0645", Board, "\uFEE1\uFEFC\uFEB3"},
        // the clue caption of the board
        ShapeCase{"Caption", "\u0627\u0644\u0633\u0624\u0627\u0644:", Board,
                  ":\uFEDD\uFE8D\uFE86\uFEB4\uFEDF\uFE8D"},
        ShapeCase{"NumberAfterWord", "\u0633\u0624\u0627\u0644 12", Board,
                  "12 \uFEDD\uFE8D\uFE86\uFEB3"},
        ShapeCase{"NumberAfterWordHindi", "\u0633\u0624\u0627\u0644 12", Hindi,
                  "\u0661\u0662 \uFEDD\uFE8D\uFE86\uFEB3"},
        ShapeCase{"DigitsKeepTheirOrder", "2024", Board, "2024"},
        ShapeCase{"DigitsKeepTheirOrderHindi", "2024", Hindi, "\u0662\u0660\u0662\u0664"},
        ShapeCase{"HindiLeavesLatinAlone", "A7", Hindi, "A\u0667"},
        // fatha and sukun are transparent to joining and follow their letter
        ShapeCase{"DiacriticsRemoved", "\u0628\u064E\u064A\u0652\u062A", Board,
                  "\uFE96\uFEF4\uFE91"},
        ShapeCase{"DiacriticsKept", "\u0628\u064E\u064A\u0652\u062A", Tashkeel,
                  "\uFE96\uFEF4\u0652\uFE91\u064E"},
        // superscript alef is a diacritic too; heh thal alef
        ShapeCase{"SuperscriptAlefRemoved", "\u0647\u0670\u0630\u0627", Board,
                  "\uFE8D\uFEAC\uFEEB"},
        // the first word on the right; dal does not join on, so its alef stands alone
        ShapeCase{"TwoWords", "\u0628\u0627\u0628 \u062F\u0627\u0631", Board,
                  "\uFEAD\uFE8D\uFEA9 \uFE8F\uFE8E\uFE91"},
        // a Latin run keeps its own order inside the right-to-left line
        ShapeCase{"LatinInArabic", "\u0645\u0633\u062A\u0648\u0649 Level 3", Board,
                  "Level 3 \uFEEF\uFEEE\uFE98\uFEB4\uFEE3"},
        ShapeCase{"BracketsMirrored", "(\u0628)", Board, "(\uFE8F)"},
        // the answer display: first slot on the right
        ShapeCase{"EmptySlots", "_ _ ", Board, " _ _"},
        ShapeCase{"SlotsAroundALetter", "_ \u0628_ ", Board, " _\uFE8F _"},
        ShapeCase{"SlotsWithWordSpace", "_ _   _ ", Board, " _   _ _"},
        // a letter typed into a slot does not join its neighbour slot
        ShapeCase{"TypedLettersJoin", "\u0628\u064A_ ", Board, " _\uFEF2\uFE91"},
        // each line is ordered alone and the lines keep their order
        ShapeCase{"Lines", "\u0628\u062A\n\u062A\u0628", Board, "\uFE96\uFE91\n\uFE90\uFE97"},
        // invisible controls steer and vanish: zero-width non-joiner breaks the join
        ShapeCase{"ZeroWidthNonJoiner", "\u0628\u200C\u062A", Board, "\uFE95\uFE8F"},
        ShapeCase{"Empty", "", Board, ""}, ShapeCase{"InvalidByte", "\xFF", Board, "\uFFFD"},
        ShapeCase{"TruncatedSequence", "\u0628\xD8", Board, "\uFFFD\uFE8F"},
        // a surrogate is three bad bytes; the letter after it survives
        ShapeCase{"EncodedSurrogate", "\xED\xA0\x80\u0628", Board, "\uFE8F\uFFFD\uFFFD\uFFFD"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.Name); });

// Every output must be well-formed UTF-8, whatever came in.
bool IsWellFormedUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

TEST(ArabicShaper, AnyBytesGiveWellFormedText) {
  // Every byte value in every position of a short Arabic word, and a few hostile tails.
  const std::string word = "\u0643\u0644\u0645\u0629";
  for (std::size_t at = 0; at <= word.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = word;
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(byte));
      const std::string shaped = ShapeArabic(text, Tashkeel);
      ASSERT_TRUE(IsWellFormedUtf8(shaped)) << "byte " << byte << " at " << at;
    }
  }
  for (std::string_view tail : {"\xF4\x90\x80\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x9F\x98"})
    EXPECT_TRUE(IsWellFormedUtf8(ShapeArabic(word + std::string(tail), Board)));
}

TEST(ArabicShaper, UnbalancedEmbeddingsDoNotLeak) {
  // Explicit embeddings that never close must not turn later calls or text upside down.
  EXPECT_EQ(ShapeArabic("\u202Aabc \u202B\u0628", Board), "abc \uFE8F");
  EXPECT_EQ(ShapeArabic("\u0628\u062A", Board), "\uFE96\uFE91");
}

}  // namespace
}  // namespace zr
