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
    if (item.empty() || error != std::errc() || end != item.data() + item.size()) return std::nullopt;
    cells.push_back(value);
    if (space == std::string_view::npos) return cells;
    entry.remove_prefix(space + 1);
  }
}

int FindEntryWithPair(const std::vector<std::vector<int>>& entries, int a, int b) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::vector<int>& cells = entries[k];
    for (std::size_t j = 1; j < cells.size(); ++j)
      if (cells[j - 1] == a && cells[j] == b) return static_cast<int>(k);
  }
  return -1;
}

int FindEntryBySlide(const std::vector<std::vector<int>>& entries, int a, int b) {
  int found = FindEntryWithPair(entries, a, b);
  return found >= 0 ? found : FindEntryWithPair(entries, b, a);
}

std::vector<std::vector<int>> ParseAllEntries(const std::vector<std::string>& entries) {
  std::vector<std::vector<int>> parsed;
  parsed.reserve(entries.size());
  for (const std::string& entry : entries) parsed.push_back(ParseCareauxToUse(entry).value_or(std::vector<int>{}));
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
