#pragma once
// Whether a saved grid is solved, read from the records alone (no board built): every letter
// of every answer stands in its cell of the progress string.

#include <string_view>

#include "data/DataSaver.h"
#include "data/Level.h"
#include "data/Levels.h"

namespace zr {

// A grid without answers, or a progress string of another length, is not solved.
bool IsGridSolved(const Level& grid, std::string_view progress);

// Every grid of the series is solved in the progress record (none when there is no grid).
bool IsSeriesSolved(const Levels& grids, const DataSaver& progress);

}  // namespace zr
