#pragma once
// The two rules that turn a display name into what the game shows: the stored name (the sign-in
// flow) and the badge's initials (LogoName). Words are the non-empty pieces between spaces, so
// leading, trailing and doubled spaces never make an empty word. Case changes touch ASCII
// letters only; other letters (Arabic has no case) stay as they are. A "character" is one whole
// UTF-8 character, never a part of one.

#include <string>
#include <string_view>

namespace zr {

// The first two words, each with its first character upper-cased and the rest lower-cased,
// joined by one space: "aLPHA bETA gAMMA" -> "Alpha Beta", "x" -> "X". A name with no word
// becomes the e-mail's local part (the text before its last '@'), unchanged.
std::string NormaliseDisplayName(std::string_view name, std::string_view email);

// The first character of the first word and of the second word, upper-cased: "Alpha Beta" ->
// "AB", "alpha" -> "A", "" -> "".
std::string Initials(std::string_view name);

}  // namespace zr
