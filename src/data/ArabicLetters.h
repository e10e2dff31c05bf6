#pragma once
// The letters of the game's keyboard: the 28 letters of the alphabet in their usual
// order, then the hamza forms, taa marbuta and alif maqsura. Every answer letter must be
// one of them, or the player could never type it.

#include <algorithm>
#include <array>

namespace zr {

inline constexpr std::array<char16_t, 36> kKeyboardLetters = {
    u'\u0627', u'\u0628', u'\u062A', u'\u062B', u'\u062C', u'\u062D', u'\u062E',  // ا ب ت ث ج ح خ
    u'\u062F', u'\u0630', u'\u0631', u'\u0632', u'\u0633', u'\u0634', u'\u0635',  // د ذ ر ز س ش ص
    u'\u0636', u'\u0637', u'\u0638', u'\u0639', u'\u063A', u'\u0641', u'\u0642',  // ض ط ظ ع غ ف ق
    u'\u0643', u'\u0644', u'\u0645', u'\u0646', u'\u0647', u'\u0648', u'\u064A',  // ك ل م ن ه و ي
    u'\u0621', u'\u0623', u'\u0625', u'\u0622', u'\u0624', u'\u0626', u'\u0629',  // ء أ إ آ ؤ ئ ة
    u'\u0649',                                                                    // ى
};

constexpr bool IsKeyboardLetter(char16_t unit) {
  return std::find(kKeyboardLetters.begin(), kKeyboardLetters.end(), unit) != kKeyboardLetters.end();
}

}  // namespace zr
