#pragma once
// Reading a grid's answer entries ("12 13 14": the cell of each letter, in reading order) and
// finding the entry that a slide from one cell onto a neighbour means.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The cell indices of an entry, split at single spaces; an empty entry has none. Nothing when
// an item is not a decimal number in the 16-bit signed range (cells are counted in 16 bits).
std::optional<std::vector<int>> ParseCareauxToUse(std::string_view entry);

// The lowest k whose entry holds a and b as two consecutive items, a first; failing that, the
// lowest k that holds b then a; -1 when no entry has the pair either way. An entry that holds
// an item that is no number cannot match.
int FindEntryBySlide(const std::vector<std::vector<int>>& entries, int a, int b);

// The lowest k whose entry holds a then b as consecutive items, or -1 (one direction only).
int FindEntryWithPair(const std::vector<std::vector<int>>& entries, int a, int b);

// Every entry parsed; an entry that does not parse has no cells.
std::vector<std::vector<int>> ParseAllEntries(const std::vector<std::string>& entries);

// The answer without its spaces: one letter per cell.
std::string RemoveSpaces(std::string_view answer);

}  // namespace zr
