/*
 * Replays each one-step slide along the cell lists through the lookup and stops at the first that
 * selects another entry.
 */
#include "gridgen/TouchLookup.h"

#include "data/EntryLookup.h"

namespace zr::gridgen {

bool TouchLookupSelectsEveryEntry(const EntryList& careaux_to_use) {
  for (std::size_t k = 0; k < careaux_to_use.size(); ++k) {
    const std::span<const std::int16_t> cells = careaux_to_use.Cells(k);
    if (cells.empty()) return false;
    const int entry = static_cast<int>(k);
    // An entry of one cell has no pair to slide over and passes.
    for (std::size_t j = 1; j < cells.size(); ++j) {
      if (FindEntryBySlide(careaux_to_use, cells[j - 1], cells[j]) != entry) return false;
      if (FindEntryBySlide(careaux_to_use, cells[j], cells[j - 1]) != entry) return false;
    }
  }
  return true;
}

}  // namespace zr::gridgen
