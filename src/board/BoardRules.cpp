/*
 * Stateless helpers that work on values passed in: a test for straight selections, and text
 * operations for building and filling answers.
 */
#include "board/BoardRules.h"

#include <algorithm>

#include "platform/text/Utf16.h"

namespace zr {

bool IsStraightRun(std::span<const Vec2> positions) {
  const std::size_t n = positions.size();
  if (n == 0) return true;  // nothing to line up: a row, as the single cell is
  const Vec2 p0 = positions[0];
  std::size_t cx = 0;
  std::size_t cy = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const Vec2 p = positions[j];
    if (p.X == p0.X) ++cx;
    // A cell in the first one's column is not counted for the row, except the first itself. (0,0),
    // (1,0), (2,0) give cx 1 and cy 3, a row; (0,0), (1,0), (1,1) give 1 and 2, no line.
    if ((p.X != p0.X || j == 0) && p.Y == p0.Y) ++cy;
  }
  return cy == n || cx == n;
}

std::string Concatenate(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& part : parts) all += part;
  return all;
}

std::string Reversed(const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  std::reverse(units.begin(), units.end());
  return Utf16ToUtf8(units);
}

std::vector<std::string> SpacedSlots(std::string_view answer_with_spaces,
                                     std::span<const std::string> shown,
                                     std::string_view empty_slot, std::string_view space_slot) {
  std::vector<std::string> slots;
  std::size_t letter = 0;
  for (char16_t unit : Utf8ToUtf16(answer_with_spaces)) {
    if (unit == u' ') {
      slots.emplace_back(space_slot);
      continue;
    }
    // The index moves on letters only, so "AB C" with shown A, empty, C gives A, empty slot, space
    // slot, C.
    const bool known = letter < shown.size() && !shown[letter].empty();
    slots.emplace_back(known ? std::string_view(shown[letter]) : empty_slot);
    ++letter;
  }
  return slots;
}

}  // namespace zr
