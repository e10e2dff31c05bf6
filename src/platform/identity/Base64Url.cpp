/*
 * Converts between bytes and base64url through a 32-bit buffer: encoding shifts in 8 bits and
 * gives out 6 at a time, decoding the reverse. In both, `held` counts the low bits not yet given
 * out.
 */
#include "platform/identity/Base64Url.h"

#include <cstdint>

namespace zr {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
  std::string out;
  // Rounded up: 1 byte takes 2 characters, 2 take 3, 3 take 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      out.push_back(kAlphabet[(bits >> held) & 63]);
    }
  }
  // The 2 or 4 bits left are filled with zeros on the right: byte 0xff gives 63, then 3 << 4 = 48,
  // so "_w".
  if (held > 0) out.push_back(kAlphabet[(bits << (6 - held)) & 63]);
  return out;
}

Result<std::string> Base64UrlDecode(std::string_view text) {
  // A lone last character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return Error{"base64url text of an impossible length"};
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    const int sextet = SextetOf(c);
    if (sextet < 0) return Error{"a character outside base64url"};
    bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<char>((bits >> held) & 0xff));
    }
  }
  // The bits left over must be zero, so that each byte string has one encoding only.
  if ((bits & ((1u << held) - 1)) != 0) return Error{"base64url text with stray bits"};
  return out;
}

}  // namespace zr
