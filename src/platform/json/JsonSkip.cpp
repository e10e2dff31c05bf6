#include "platform/json/JsonSkip.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zr {
namespace {

// Byte by byte, from `i` on: returns the end, or npos with the state left at `end`.
std::size_t ScanBytes(std::string_view text, std::size_t& i, std::size_t end, bool& in_string,
                      std::int64_t& depth) {
  for (; i < end; ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;  // may step past `end`: the caller goes on from i
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

#if defined(__SSE2__)
std::uint64_t Mask(const __m128i (&block)[4], char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k)
    mask |= static_cast<std::uint64_t>(
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block[k], wanted))))
            << (16 * k);
  return mask;
}

// Without a popcount instruction in the baseline, std::popcount calls a library routine.
int CountBits(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Bit k set when an odd number of the bits up to k are set: inside a string, from its quote.
std::uint64_t PrefixXor(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}
#endif

}  // namespace

std::size_t NestedValueEnd(std::string_view text, std::size_t at) {
  std::size_t i = at;
  bool in_string = false;
  std::int64_t depth = 0;
#if defined(__SSE2__)
  while (i + 64 <= text.size()) {
    __m128i block[4];
    for (int k = 0; k < 4; ++k)
      block[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 16 * k));
    if (Mask(block, '\\') != 0) {
      // Escapes are rare in stored text: such a block goes byte by byte.
      const std::size_t end = ScanBytes(text, i, i + 64, in_string, depth);
      if (end != std::string_view::npos) return end;
      continue;
    }
    const std::uint64_t strings = PrefixXor(Mask(block, '"')) ^ (in_string ? ~0ull : 0ull);
    in_string = (strings >> 63) != 0;
    const std::uint64_t opens = (Mask(block, '{') | Mask(block, '[')) & ~strings;
    const std::uint64_t closes = (Mask(block, '}') | Mask(block, ']')) & ~strings;
    // The nesting cannot reach 0 in this block when it has fewer closes than open brackets.
    if (depth > CountBits(closes)) {
      depth += CountBits(opens) - CountBits(closes);
      i += 64;
      continue;
    }
    for (std::uint64_t brackets = opens | closes; brackets != 0; brackets &= brackets - 1) {
      const int bit = std::countr_zero(brackets);
      if ((opens >> bit) & 1)
        ++depth;
      else if (--depth == 0)
        return i + static_cast<std::size_t>(bit) + 1;
    }
    i += 64;
  }
#endif
  return ScanBytes(text, i, text.size(), in_string, depth);
}

}  // namespace zr
