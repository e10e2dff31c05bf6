#pragma once
// The letters of the game's keyboard: the 28 letters of the alphabet in their usual
// order, then the hamza forms, taa marbuta and alif maqsura. Every answer letter must be
// one of them, or the player could never type it.

#include <algorithm>
#include <array>
#include <cstdint>

namespace zr {

inline constexpr std::array<char16_t, 36> kKeyboardLetters = {
    u'\u0627', u'\u0628', u'\u062A', u'\u062B', u'\u062C', u'\u062D', u'\u062E',  // ا ب ت ث ج ح خ
    u'\u062F', u'\u0630', u'\u0631', u'\u0632', u'\u0633', u'\u0634', u'\u0635',  // د ذ ر ز س ش ص
    u'\u0636', u'\u0637', u'\u0638', u'\u0639', u'\u063A', u'\u0641', u'\u0642',  // ض ط ظ ع غ ف ق
    u'\u0643', u'\u0644', u'\u0645', u'\u0646', u'\u0647', u'\u0648', u'\u064A',  // ك ل م ن ه و ي
    u'\u0621', u'\u0623', u'\u0625', u'\u0622', u'\u0624', u'\u0626', u'\u0629',  // ء أ إ آ ؤ ئ ة
    u'\u0649',                                                                    // ى
};

namespace detail {
// All the keyboard letters lie in U+0620..U+065F: one bit each, for a check per letter that
// costs a shift (the validator checks every letter of every answer of every grid).
inline constexpr char16_t kKeyboardBlock = u'\u0620';
inline constexpr std::uint64_t kKeyboardBits = [] {
  std::uint64_t bits = 0;
  for (char16_t letter : kKeyboardLetters) bits |= std::uint64_t{1} << (letter - kKeyboardBlock);
  return bits;
}();
static_assert(std::all_of(kKeyboardLetters.begin(), kKeyboardLetters.end(), [](char16_t letter) {
  return letter >= kKeyboardBlock && letter < kKeyboardBlock + 64;
}));
}  // namespace detail

constexpr bool IsKeyboardLetter(char16_t unit) {
  return unit >= detail::kKeyboardBlock && unit < detail::kKeyboardBlock + 64 &&
         (detail::kKeyboardBits >> (unit - detail::kKeyboardBlock)) & 1;
}

}  // namespace zr
