#pragma once
// UTF-8 at the edges, UTF-16 where letters are counted: a grid puts one UTF-16 code unit
// in one cell, so answers are measured and indexed in code units.

#include <cstddef>
#include <string>
#include <string_view>

namespace zr {

// One decoded character; Length is 0 when the text does not start with a valid UTF-8
// sequence (overlong forms, surrogates and values past U+10FFFF are not valid).
struct Utf8Char {
  char32_t CodePoint = 0;
  std::size_t Length = 0;
};
Utf8Char DecodeUtf8(std::string_view text);

bool IsValidUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code_point);

// Invalid input never stops a conversion: each byte that starts no valid sequence, and
// each lone surrogate, becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// The same into `out`, replacing what it held (a buffer used again allocates nothing).
void Utf8ToUtf16(std::string_view text, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view text);

// The number of code units Utf8ToUtf16 would give, without building the string.
std::size_t Utf16Length(std::string_view text);

}  // namespace zr
