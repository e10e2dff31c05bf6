/*
 * Turns entry texts into cell indices and strips spaces from answers. ParseCareauxToUse reads one
 * text strictly, while ParseAllEntries copies the cells an EntryList already holds as numbers.
 */
#include "data/AnswerEntries.h"

#include <charconv>
#include <cstdint>

namespace zr {

std::optional<std::vector<int>> ParseCareauxToUse(std::string_view entry) {
  std::vector<int> cells;
  if (entry.empty()) return cells;
  while (true) {
    std::size_t space = entry.find(' ');
    std::string_view item = entry.substr(0, space);
    std::int16_t value = 0;
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // An empty item comes from a leading, trailing or doubled space, and an early end from text
    // such as "12a". One bad item discards the whole entry, including the cells read before it.
    if (item.empty() || error != std::errc() || end != item.data() + item.size())
      return std::nullopt;
    cells.push_back(value);
    if (space == std::string_view::npos) return cells;
    entry.remove_prefix(space + 1);
  }
}

std::vector<std::vector<int>> ParseAllEntries(const EntryList& entries) {
  std::vector<std::vector<int>> parsed;
  parsed.reserve(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::span<const std::int16_t> cells = entries.Cells(k);
    parsed.emplace_back(cells.begin(), cells.end());
  }
  return parsed;
}

std::string RemoveSpaces(std::string_view answer) {
  std::string letters;
  letters.reserve(answer.size());
  for (char ch : answer)
    if (ch != ' ') letters += ch;
  return letters;
}

}  // namespace zr
