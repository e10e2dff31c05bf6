#pragma once
// Checks grids against the rules the board relies on, so that a broken grid is reported
// and never opened. Nothing here throws or indexes past the data it was given.
//
// A grid is playable when: it has HorizontalCareaux x VerticalCareaux cells (both > 0);
// the three answer lists are parallel; each CareauxToUse entry is decimal cell indices
// separated by single spaces, each on a letter cell of the grid and within 16 bits, no
// cell twice, forming a straight run of neighbours in one row or column; the entry has
// one cell per UTF-16 code unit of its answer without spaces; answers use keyboard
// letters with single spaces between words; crossing answers agree on the shared cell;
// every letter cell lies on an answer; and a slide along each answer selects it.

#include <memory>
#include <string>
#include <vector>

#include "data/DataSaver.h"
#include "data/Level.h"
#include "data/Levels.h"

namespace zr {

struct GridFault {
  int Grid = -1;   // position in the grids record (0 for a lone grid); -1: the record as a whole
  int Entry = -1;  // answer entry; -1: the grid as a whole
  std::string Text;

  bool operator==(const GridFault&) const = default;
};

std::vector<GridFault> ValidateLevel(const Level& level, int grid = 0);
std::vector<GridFault> ValidateLevels(const Levels& levels);

// Checks grid after grid, keeping its tables between them: for many grids, one per thread.
class GridChecker {
 public:
  GridChecker();
  ~GridChecker();
  GridChecker(const GridChecker&) = delete;
  GridChecker& operator=(const GridChecker&) = delete;

  // Appends the faults of the grid, numbered `grid`, to `faults`.
  void Run(const Level& level, int grid, std::vector<GridFault>& faults);

 private:
  struct Tables;
  std::unique_ptr<Tables> Kept;
};

// Faults of a progress record on its own: both lists must have one entry per grid.
std::vector<GridFault> ValidateDataSaver(const DataSaver& saver);
// Warnings only: what the game will ignore or make up when it plays these grids with
// this progress (missing entries start fresh, progress strings of the wrong length are
// dropped). Entries past the last grid are normal: they wait for grids not yet loaded.
std::vector<GridFault> CompareDataSaver(const DataSaver& saver, const Levels& levels);

}  // namespace zr
