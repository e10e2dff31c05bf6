#pragma once
// Builds one crossword grid from a clue bank.
//
// Layout: the top row and the rightmost column are clue cells; inside them every cell
// is a letter or another clue cell. Every run of two or more letters, across or down,
// is one answer of the bank, and no answer appears twice. Horizontal answers read right
// to left and start just left of a clue cell, vertical answers read top to bottom and
// start just below one, so every answer has its clue cell at its start. A clue cell's
// code tells which clues it carries: "QNA" the answer to its left, "QNB" the answer
// below it, "QNAA" both, "KK" none. Letter cells have the code "".
//
// The search fills the cells in reading order with a letter trie and backtracking; it
// is given a bounded amount of work per attempt and a bounded number of attempts, so a
// request that cannot be met ends with a message instead of running on.

#include <cstdint>
#include <string>

#include "data/Mirvela.h"
#include "gridgen/ClueBank.h"
#include "platform/Result.h"

namespace zr::gridgen {

inline constexpr int kMinGridSide = 3;
inline constexpr int kMaxGridSide = 30;

struct BuildOptions {
  int Width = 0;   // cells per row, clue column included
  int Height = 0;  // rows, clue row included
  std::uint32_t Seed = 1;
  int Attempts = 128;                // restarts with fresh draws before giving up
  std::int64_t StepsPerAttempt = 40000;  // cell placements tried per attempt
  int BlockPercent = 10;     // how often the search tries a clue cell before the letters
  int MaxBlockPercent = 30;  // most inner cells that may be clue cells, in percent
};

// The grid as an authoring record (Number 0, no photos), or why none was built.
Result<Mirvela> BuildGrid(const ClueBank& bank, const BuildOptions& options);

}  // namespace zr::gridgen
