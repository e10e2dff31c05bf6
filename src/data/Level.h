#pragma once
// One grid as the game plays it. Cell i has the code TypeCareaux[i] and lies in row
// i / HorizontalCareaux; entry k of the three parallel lists describes answer k.
// A new record has zeros and empty lists (an absent list and an empty one are the same
// thing here; both are written as []).

#include <cstdint>
#include <string>
#include <vector>

namespace zr {

struct Level {
  std::int32_t HorizontalCareaux = 0;
  std::int32_t VerticalCareaux = 0;
  std::vector<std::string> TypeCareaux;
  std::vector<std::string> CareauxToUse;  // "12 13 14": the cell of each letter, in reading order
  std::vector<std::string> Questions;
  std::vector<std::string> Answers;

  bool operator==(const Level&) const = default;
};

}  // namespace zr
