#pragma once
// Grids from outside (the grids file, the cloud, a download) are parsed and checked against
// every grid rule before the game keeps them. A record that does not parse, or holds no grids,
// is refused; a grid that breaks the rules is kept in its place with its verdict, so one broken
// grid never costs the player the others: the board refuses to open it and Next moves past it.

#include <string>
#include <string_view>
#include <vector>

#include "data/GridValidator.h"
#include "data/Levels.h"
#include "platform/Result.h"
#include "platform/storage/RecordFile.h"

namespace zr {

// "grid 3 entry 1: WHAT", "grid 3: WHAT" or "WHAT".
std::string GridFaultText(const GridFault& fault);

// The first fault, and how many more there are.
std::string GridFaultsSummary(const std::vector<GridFault>& faults);

// A grids record with the verdicts of its grids.
struct CheckedLevels {
  Levels Grids;
  std::vector<GridFault> Unplayable;  // the first fault of each grid that breaks the rules, by grid

  bool Playable(std::size_t grid) const;
};

// The grids record of that JSON with its verdicts; an error when it does not parse as one or
// holds no grids.
Result<CheckedLevels> ReadCheckedLevels(std::string_view json);
// The same from a file read piece by piece (the grids file is never held whole).
Result<CheckedLevels> ReadCheckedLevelsInPieces(RecordSource& source);

// One error line per unplayable grid: "grid 3 cannot be played, entry 1: WHAT".
void LogUnplayableGrids(const std::vector<GridFault>& unplayable);

// What a download may replace: the downloaded record unless it would lose a grid the player
// has. It must hold at least as many grids; at each local index it keeps the local grid unless
// the downloaded one is playable (the same grid, or a newer version of it). An error says why
// the download is refused; nothing of it is kept then.
Result<CheckedLevels> MergeDownloadedLevels(const Levels& local, CheckedLevels downloaded);

}  // namespace zr
