#pragma once
// A physical keyboard types Arabic letters by key position, as printed on the usual Arabic
// PC keyboard: the key right of Tab is ض whatever layout the desktop has set. A layout that
// itself gives an Arabic letter for the key wins.

#include <string_view>

namespace zr {

// The letter (UTF-8) of that SDL scancode on the Arabic keyboard, or empty.
std::string_view ArabicLetterOfScancode(int scancode);

// The key's own character when it is an Arabic letter (an Arabic desktop layout), else empty.
std::string_view ArabicLetterOfKeycode(int keycode, char (&buffer)[5]);

}  // namespace zr
