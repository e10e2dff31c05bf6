#pragma once
// The quality gates every grid of a series must pass, beyond the grid rules that the
// validator checks: the letters make one connected piece, every answer crosses another,
// few answers have two letters, no two answers share a root, no two clues are the same,
// and (across a series) no answer comes back within a window of grids before it.
// The builder keeps only candidates that pass; `zerunda-grids lint` checks any file.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/Level.h"
#include "gridgen/ClueBank.h"

namespace zr::gridgen {

inline constexpr int kMaxTwoLetterPercent = 15;
inline constexpr int kReuseWindow = 30;

// Answer letters (spaces left out) -> root key. An answer missing from it is its own root.
using RootKeys = std::unordered_map<std::u16string, std::u16string>;
RootKeys RootKeysOf(const std::vector<BankEntry>& entries);

// The answer's letters without spaces.
std::u16string AnswerLetters(std::string_view answer);

struct GateFault {
  int Grid = -1;  // index in the series; -1 for a single grid
  std::string Text;
};

// The faults of one grid, one line of text each; empty when it passes.
std::vector<std::string> GridGateFaults(const Level& grid, const RootKeys& roots,
                                        int max_two_letter_percent = kMaxTwoLetterPercent);

// Every gate on every grid of a series, and answers reused within `window` grids.
std::vector<GateFault> SeriesGateFaults(const std::vector<Level>& grids, const RootKeys& roots,
                                        int window = kReuseWindow);

}  // namespace zr::gridgen
