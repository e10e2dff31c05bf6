#pragma once
// Grids from outside (the grids file, the cloud, an authoring file) are parsed and checked
// against every grid rule before the game keeps them: a record with one broken grid is
// refused whole, with the first fault named, so the board never opens it.

#include <string>
#include <string_view>
#include <vector>

#include "data/GridValidator.h"
#include "data/Levels.h"
#include "platform/Result.h"

namespace zr {

// "grid 3 entry 1: WHAT", "grid 3: WHAT" or "WHAT".
std::string GridFaultText(const GridFault& fault);

// The first fault, and how many more there are.
std::string GridFaultsSummary(const std::vector<GridFault>& faults);

// The grids record of that JSON, when it parses and every grid keeps the rules; the error
// names the first fault otherwise. Also refuses a record without grids.
Result<Levels> ReadCheckedLevels(std::string_view json);

}  // namespace zr
