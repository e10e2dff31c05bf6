#pragma once
// One grid as the game plays it. Cell i has the code TypeCareaux[i] and lies in row
// i / HorizontalCareaux; entry k of the three parallel lists describes answer k.
// A new record has zeros and empty lists (an absent list and an empty one are the same
// thing here; both are written as []). The lists are compact (one byte a cell code, cell
// numbers for the entries, one buffer for the texts); their JSON form is lists of strings.

#include <cstdint>

#include "data/CellCodeList.h"
#include "data/EntryList.h"
#include "data/TextList.h"

namespace zr {

struct Level {
  std::int32_t HorizontalCareaux = 0;
  std::int32_t VerticalCareaux = 0;
  CellCodeList TypeCareaux;
  EntryList CareauxToUse;  // "12 13 14": the cell of each letter, in reading order
  TextList Questions;
  TextList Answers;

  bool operator==(const Level&) const = default;
};

}  // namespace zr
