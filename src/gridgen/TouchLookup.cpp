#include "gridgen/TouchLookup.h"

#include <charconv>

#include "data/EntryLookup.h"

namespace zr::gridgen {
namespace {

// The items of a cell list, or false when one is not a number.
bool ParseCells(const std::string& entry, std::vector<int>& cells) {
  cells.clear();
  std::size_t start = 0;
  while (start <= entry.size()) {
    std::size_t end = entry.find(' ', start);
    if (end == std::string::npos) end = entry.size();
    int cell = 0;
    const auto [last, error] = std::from_chars(entry.data() + start, entry.data() + end, cell);
    if (end == start || error != std::errc() || last != entry.data() + end) return false;
    cells.push_back(cell);
    start = end + 1;
  }
  return true;
}

}  // namespace

bool TouchLookupSelectsEveryEntry(const std::vector<std::string>& careaux_to_use) {
  std::vector<int> cells;
  for (std::size_t k = 0; k < careaux_to_use.size(); ++k) {
    if (!ParseCells(careaux_to_use[k], cells)) return false;
    const int entry = static_cast<int>(k);
    for (std::size_t j = 1; j < cells.size(); ++j) {
      if (FindEntryBySlide(careaux_to_use, cells[j - 1], cells[j]) != entry) return false;
      if (FindEntryBySlide(careaux_to_use, cells[j], cells[j - 1]) != entry) return false;
    }
  }
  return true;
}

}  // namespace zr::gridgen
