#pragma once
// The board finds the answer under a slide with FindEntryBySlide: the first entry that
// lists the two touched cells as consecutive items, in the order touched, else reversed.
// A built grid must let the player select every answer from any two of its neighbouring
// cells, in either direction; this check rejects cell lists where some slide finds
// another entry (two entries sharing a pair of cells).

#include "data/EntryList.h"

namespace zr::gridgen {

// True when, for every two neighbouring cells a, b of every entry k, sliding a to b and
// sliding b to a both select entry k. Entries with an item that is not a number fail.
bool TouchLookupSelectsEveryEntry(const EntryList& careaux_to_use);

}  // namespace zr::gridgen
