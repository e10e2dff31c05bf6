#pragma once
// Which answer entry a slide from cell a onto cell b selects: the first entry (lowest k) that
// lists a and b as two consecutive items, a then b; failing that, b then a. -1 when none does.
// Items are compared as numbers, so "13 14" never answers a slide over cells 3 and 14.

#include "data/EntryList.h"

namespace zr {

int FindEntryBySlide(const EntryList& careaux_to_use, int a, int b);

// One direction only: the first entry that lists `first` immediately followed by `second`, or -1.
int FindEntryWithPair(const EntryList& careaux_to_use, int first, int second);

}  // namespace zr
