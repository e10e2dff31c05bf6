/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 alone judges whether
 * bytes are well formed, and validation, conversion and counting all step through the text by the
 * length it returns. AppendUtf8 encodes the way back and checks the range of its argument itself.
 * No state is kept between calls.
 */
#include "platform/text/Utf16.h"

namespace zr {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Each character of the text in order; a byte that starts no valid sequence gives U+FFFD.
template <class F>
void ForEachCodePoint(std::string_view text, F&& visit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Char decoded = DecodeUtf8(text.substr(i));
    visit(decoded.Length == 0 ? kReplacement : decoded.CodePoint);
    // A failed decode has length 0, so the step must be forced to 1 or the loop would never end. A
    // cut-off E2 82 thus gives two U+FFFD, one for each byte.
    i += decoded.Length == 0 ? 1 : decoded.Length;
  }
}

std::size_t UnitCount(char32_t code_point) {
  return code_point < 0x10000 ? 1 : 2;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t code_point = 0;
  // The smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code_point = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code_point = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code_point = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  // Must come before the loop, which reads up to bytes[length - 1].
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(bytes[i])) return {};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code_point = (code_point << 6) | (bytes[i] & 0x3F);
  }
  if (code_point < minimum || code_point > 0x10FFFF) return {};
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return {};
  return {code_point, length};
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char decoded = DecodeUtf8(text.substr(i));
    if (decoded.Length == 0) return false;
    i += decoded.Length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  // Replaced before the length is chosen, so what is appended is valid UTF-8 for every argument.
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
    code_point = kReplacement;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  Utf8ToUtf16(text, out);
  return out;
}

void Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  // Enough for any input: one to three bytes give one unit, four bytes give two, and a bad byte
  // gives one.
  out.reserve(text.size());
  ForEachCodePoint(text, [&out](char32_t code_point) {
    if (UnitCount(code_point) == 1) {
      out += static_cast<char16_t>(code_point);
    } else {
      // U+1F600 leaves 0xF600; its upper ten bits (0x3D) give D83D and its lower ten (0x200) give
      // DE00.
      const char32_t offset = code_point - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  });
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Only a first guess, since one unit can take three bytes; the string grows when needed.
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out,
                 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      // The low surrogate was used up with the high one; without this step it would come out again
      // as U+FFFD.
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD here
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  ForEachCodePoint(text, [&units](char32_t code_point) { units += UnitCount(code_point); });
  return units;
}

}  // namespace zr
