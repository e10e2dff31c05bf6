#pragma once
// The board finds the answer under a slide by text: it looks for "a b" (the two cells
// touched, in decimal) as a substring of each answer's cell list, lowest entry first,
// then for "b a". So "12 11" is also found inside "112 111", and a grid whose lists
// allow such a match selects the wrong answer. These checks keep built grids free of it.

#include <string>
#include <vector>

namespace zr::gridgen {

// True when, for every two neighbouring cells a, b of every entry k, sliding a to b or
// b to a selects entry k.
bool TouchLookupSelectsEveryEntry(const std::vector<std::string>& careaux_to_use);

// Reorders the entries (a permutation of 0..n-1, written to `order`) so that the touch
// lookup selects every entry, keeping the given order wherever it can. False when no
// order works: some key is found in an entry that does not hold it as a pair.
bool OrderForTouchLookup(const std::vector<std::string>& careaux_to_use, std::vector<int>& order);

}  // namespace zr::gridgen
