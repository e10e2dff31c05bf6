#pragma once
// Where a physical keyboard's Arabic letters come from.
//   - An Arabic desktop layout: the letters of its text-input events, shifted ones too
//     (Shift+H gives أ); its key-down events carry the unshifted letter and are not typed.
//   - Any other layout: the key's position on the usual Arabic (101) PC keyboard, Shift
//     included: the key right of Tab is ض, Shift+H is أ, whatever the desktop has set.

#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The letters (UTF-8, one or two: the B key types lam-alef) of that SDL scancode on the
// Arabic keyboard, with or without Shift; empty when the key has no letter there.
std::string_view ArabicLetterOfScancode(int scancode, bool shift = false);

// True when the key's own character is an Arabic letter: an Arabic layout, whose text input
// gives the letter, shifted or not.
bool IsArabicLetterKeycode(int keycode);

// The Arabic letters of a text-input event, one UTF-8 letter each, in order; anything else
// (Latin letters, digits, diacritics) is left out. The lam-alef ligatures that some layouts
// send as one presentation form come out as their two letters.
std::vector<std::string> ArabicLettersOfText(std::string_view text);

}  // namespace zr
