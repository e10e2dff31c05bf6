#pragma once
// The board's pure rules, apart from its cells and widgets so that they can be read and
// tested as tables: whether a selection lies in one line, what the answer slots show. Which
// entry a slide names is data/EntryLookup's.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace zr {

// True when every position shares the first one's column, or every one its row. The first
// position counts for the row only when the others share it too, as the board always did.
bool IsStraightRun(std::span<const Vec2> positions);

std::string Concatenate(const std::vector<std::string>& parts);
// The text with its UTF-16 units in the opposite order.
std::string Reversed(const std::string& text);

// The answer slots of an answer written with spaces: a space slot for each space, a letter
// slot for each letter, holding the letter the board already shows there (`shown`, one entry
// per letter in order, empty when the cell is empty), else the empty slot.
std::vector<std::string> SpacedSlots(std::string_view answer_with_spaces,
                                     std::span<const std::string> shown,
                                     std::string_view empty_slot, std::string_view space_slot);

}  // namespace zr
