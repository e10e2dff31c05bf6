/*
 * Scans the entries in ascending order for two neighbouring items; the slide form searches the
 * whole list for a then b before it tries b then a.
 */
#include "data/EntryLookup.h"

namespace zr {

int FindEntryWithPair(const EntryList& careaux_to_use, int first, int second) {
  for (std::size_t k = 0; k < careaux_to_use.size(); ++k) {
    const std::span<const std::int16_t> cells = careaux_to_use.Cells(k);
    // Starting at 1 passes over entries of zero or one cell, which hold no pair.
    for (std::size_t j = 1; j < cells.size(); ++j)
      if (cells[j - 1] == first && cells[j] == second) return static_cast<int>(k);
  }
  return -1;
}

int FindEntryBySlide(const EntryList& careaux_to_use, int a, int b) {
  int found = FindEntryWithPair(careaux_to_use, a, b);
  return found >= 0 ? found : FindEntryWithPair(careaux_to_use, b, a);
}

}  // namespace zr
