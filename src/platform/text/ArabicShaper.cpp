#include "platform/text/ArabicShaper.h"

#include <fribidi.h>

#include <cstddef>
#include <vector>

namespace zr {
namespace {

constexpr FriBidiChar ReplacementChar = 0xFFFD;

bool IsDiacritic(FriBidiChar c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

// Ill-formed input is replaced per maximal subpart (one U+FFFD for each bad prefix), the way
// the Unicode standard recommends, so that a stray byte never swallows the letters after it.
void DecodeUtf8(std::string_view text, std::vector<FriBidiChar>& out) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    FriBidiChar code = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
      out.push_back(ReplacementChar);
      ++i;
      continue;
    }
    std::size_t taken = 1;
    while (taken < length && i + taken < size) {
      const auto byte = static_cast<unsigned char>(text[i + taken]);
      if (byte < low || byte > high) break;
      code = (code << 6) | (byte & 0x3F);
      low = 0x80;
      high = 0xBF;
      ++taken;
    }
    out.push_back(taken == length ? code : ReplacementChar);
    i += taken;
  }
}

void AppendUtf8(FriBidiChar c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Zero-width controls have no glyph; a renderer would draw them as boxes. The lam of a
// lam-alef ligature is also left behind as U+FEFF (BN) by the shaping.
bool IsInvisibleControl(FriBidiChar c) {
  if (c == 0x200E || c == 0x200F || c == 0x061C) return true;  // LRM, RLM, ALM
  const FriBidiCharType type = fribidi_get_bidi_type(c);
  return (type & (FRIBIDI_MASK_EXPLICIT | FRIBIDI_MASK_ISOLATE | FRIBIDI_MASK_BN)) != 0;
}

void AppendVisible(const FriBidiChar* chars, std::size_t length, std::string& out) {
  for (std::size_t i = 0; i < length; ++i)
    if (!IsInvisibleControl(chars[i])) AppendUtf8(chars[i], out);
}

// Working arrays of one paragraph, kept between calls: the shaper runs on every key press.
struct Scratch {
  std::vector<FriBidiChar> Chars;
  std::vector<FriBidiCharType> Types;
  std::vector<FriBidiBracketType> Brackets;
  std::vector<FriBidiLevel> Levels;
  std::vector<FriBidiArabicProp> Joining;
};

void ShapeParagraph(FriBidiChar* chars, const FriBidiCharType* types, std::size_t length,
                    Scratch& scratch, std::string& out) {
  if (length == 0) return;
  const auto count = static_cast<FriBidiStrIndex>(length);
  scratch.Brackets.resize(length);
  scratch.Levels.resize(length);
  scratch.Joining.resize(length);
  fribidi_get_bracket_types(chars, count, types, scratch.Brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types, scratch.Brackets.data(), count, &direction,
                                          scratch.Levels.data()) == 0) {
    AppendVisible(chars, length, out);  // only on allocation failure: show it unshaped
    return;
  }
  fribidi_get_joining_types(chars, count, scratch.Joining.data());
  fribidi_join_arabic(types, count, scratch.Levels.data(), scratch.Joining.data());
  fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, scratch.Levels.data(), count,
                scratch.Joining.data(), chars);
  // Marks stay after their base letter, where a left-to-right renderer expects them.
  // Reordering works in place and cannot fail on a non-empty line.
  [[maybe_unused]] const FriBidiLevel max_level = fribidi_reorder_line(
      FRIBIDI_FLAG_REORDER_NSM, types, count, 0, direction, scratch.Levels.data(), chars, nullptr);
  AppendVisible(chars, length, out);
}

}  // namespace

std::string ShapeArabic(std::string_view logical, ShapeOptions options) {
  thread_local Scratch scratch;
  std::vector<FriBidiChar>& chars = scratch.Chars;
  chars.clear();
  DecodeUtf8(logical, chars);

  std::size_t kept = 0;
  for (FriBidiChar c : chars) {
    if (!options.KeepDiacritics && IsDiacritic(c)) continue;
    if (options.HinduNumbers && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    chars[kept++] = c;
  }
  chars.resize(kept);

  std::vector<FriBidiCharType>& types = scratch.Types;
  types.resize(kept);
  fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(kept), types.data());

  std::string out;
  out.reserve(logical.size() + logical.size() / 2);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= kept; ++i) {
    if (i < kept && types[i] != FRIBIDI_TYPE_BS) continue;
    ShapeParagraph(chars.data() + start, types.data() + start, i - start, scratch, out);
    if (i < kept) AppendUtf8(chars[i], out);
    start = i + 1;
  }
  return out;
}

}  // namespace zr
