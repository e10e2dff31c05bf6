#include "gridgen/TouchLookup.h"

#include <optional>

#include "data/AnswerEntries.h"
#include "data/EntryLookup.h"

namespace zr::gridgen {

bool TouchLookupSelectsEveryEntry(const std::vector<std::string>& careaux_to_use) {
  for (std::size_t k = 0; k < careaux_to_use.size(); ++k) {
    std::optional<std::vector<int>> parsed = ParseCareauxToUse(careaux_to_use[k]);
    if (!parsed || parsed->empty()) return false;
    const std::vector<int>& cells = *parsed;
    const int entry = static_cast<int>(k);
    for (std::size_t j = 1; j < cells.size(); ++j) {
      if (FindEntryBySlide(careaux_to_use, cells[j - 1], cells[j]) != entry) return false;
      if (FindEntryBySlide(careaux_to_use, cells[j], cells[j - 1]) != entry) return false;
    }
  }
  return true;
}

}  // namespace zr::gridgen
