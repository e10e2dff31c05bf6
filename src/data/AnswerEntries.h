#pragma once
// Reading a grid's answer entries ("12 13 14": the cell of each letter, in reading order).
// Which entry a slide means is data/EntryLookup.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EntryList.h"

namespace zr {

// The cell indices of an entry, split at single spaces; an empty entry has none. Nothing when
// an item is not a decimal number in the 16-bit signed range (cells are counted in 16 bits).
std::optional<std::vector<int>> ParseCareauxToUse(std::string_view entry);

// Every entry's cells; an entry that does not parse has none.
std::vector<std::vector<int>> ParseAllEntries(const EntryList& entries);

// The answer without its spaces: one letter per cell.
std::string RemoveSpaces(std::string_view answer);

}  // namespace zr
