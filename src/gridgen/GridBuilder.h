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
// request that cannot be met ends with a message instead of running on. Answers of one
// root never share a grid, and a filled grid is kept only when it passes the quality
// gates (QualityGates.h); of the first few that pass, the best by GridScore is returned.

#include <cstdint>
#include <string>
#include <vector>

#include "data/Mirvela.h"
#include "gridgen/ClueBank.h"
#include "gridgen/QualityGates.h"
#include "platform/Result.h"

namespace zr::gridgen {

inline constexpr int kMinGridSide = 3;
inline constexpr int kMaxGridSide = 30;

struct BuildOptions {
  int Width = 0;   // cells per row, clue column included
  int Height = 0;  // rows, clue row included
  std::uint32_t Seed = 1;
  int Attempts = 1000;                  // restarts with fresh draws before giving up
  std::int64_t StepsPerAttempt = 4000;  // cell placements tried per attempt
  int BlockPercent = 5;                 // how often the search tries a clue cell before the letters
  int MaxBlockPercent = 35;             // most inner cells that may be clue cells, in percent
  int Candidates = 4;                   // grids that pass the gates to choose the best from
  int MaxTwoLetterPercent = kMaxTwoLetterPercent;
};

// Higher is better: letters on two answers, clue cells that carry a clue, long answers
// and answers from many themes (bank files).
double GridScore(const Mirvela& grid, const std::vector<std::string>& themes);

// The grid as an authoring record (Number 0, no photos), or why none was built.
Result<Mirvela> BuildGrid(const ClueBank& bank, const BuildOptions& options);

}  // namespace zr::gridgen
