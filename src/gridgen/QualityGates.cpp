/*
 * Judges a grid by collecting a line of text for each failed check, so an empty list means it
 * passes. One walk over the cell lists feeds a union-find that answers both whether the grid is
 * connected and which answers cross. Two-letter answers are then counted, and first-seen maps find
 * shared roots and clues. The series check runs all this on each grid in order and remembers where
 * each answer was last used.
 */
#include "gridgen/QualityGates.h"

#include <charconv>
#include <numeric>
#include <unordered_map>

#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

// The cell indices of an entry; items that are not numbers in range are left out (the
// validator reports them).
std::vector<int> EntryCells(const std::string& list, int cell_count) {
  std::vector<int> cells;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    // An item counts only if from_chars consumes it whole and it is in range: with 50 cells, "12
    // x7 40 99" gives 12 and 40. Doubled spaces give an empty item, which fails to parse and is
    // skipped.
    int cell = -1;
    const auto [stop, error] = std::from_chars(list.data() + start, list.data() + end, cell);
    if (error == std::errc() && stop == list.data() + end && cell >= 0 && cell < cell_count)
      cells.push_back(cell);
    start = end + 1;
  }
  return cells;
}

std::string Quoted(std::string_view text) {
  return "\u00AB" + std::string(text) + "\u00BB";
}

std::string Named(const Level& grid, std::size_t k) {
  return "answer " + std::to_string(k) + " " + Quoted(grid.Answers[k]);
}

// Follows parents up to the representative, which is its own parent, and points the entries it
// visits at their grandparents so that later lookups are shorter.
int FindSet(std::vector<int>& parent, int x) {
  while (parent[x] != x) x = parent[x] = parent[parent[x]];
  return x;
}

// The result refers either into the map or to the argument itself, so letters must outlive it; do
// not pass a temporary.
const std::u16string& RootOf(const RootKeys& roots, const std::u16string& letters) {
  const auto found = roots.find(letters);
  return found == roots.end() ? letters : found->second;
}

}  // namespace

RootKeys RootKeysOf(const std::vector<BankEntry>& entries) {
  RootKeys roots;
  // emplace keeps the first root when two bank entries have the same letters.
  for (const BankEntry& entry : entries) roots.emplace(entry.Letters, entry.Root);
  return roots;
}

std::u16string AnswerLetters(std::string_view answer) {
  std::u16string letters = Utf8ToUtf16(answer);
  std::erase(letters, u' ');
  return letters;
}

std::vector<std::string> GridGateFaults(const Level& grid, const RootKeys& roots,
                                        int max_two_letter_percent) {
  std::vector<std::string> faults;
  // Lists of unequal length are cut to the shorter, so k is a valid index into both.
  const std::size_t count = std::min(grid.Answers.size(), grid.CareauxToUse.size());
  if (count == 0) return faults;
  // Each side is clamped separately because two negative sides would multiply to a positive count.
  const int cell_count = std::max(0, grid.HorizontalCareaux) * std::max(0, grid.VerticalCareaux);

  // Answers that share a cell cross; crossings join answers into pieces.
  std::vector<int> parent(count);
  std::iota(parent.begin(), parent.end(), 0);
  std::unordered_map<int, int> first_on_cell;
  std::vector<char> crossed(count, 0);
  for (std::size_t k = 0; k < count; ++k) {
    for (int cell : EntryCells(grid.CareauxToUse[k], cell_count)) {
      // The map keeps the first answer seen on a cell; later ones are joined to that one, which
      // links them all without comparing pairs.
      const auto [at, fresh] = first_on_cell.emplace(cell, static_cast<int>(k));
      if (fresh) continue;
      crossed[k] = crossed[at->second] = 1;
      parent[FindSet(parent, static_cast<int>(k))] = FindSet(parent, at->second);
    }
  }
  int pieces = 0;
  std::size_t apart = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // An entry that is its own representative stands for one piece.
    if (FindSet(parent, static_cast<int>(k)) != static_cast<int>(k)) continue;
    if (++pieces == 2) apart = k;
  }
  if (pieces > 1) {
    faults.push_back("the grid is in " + std::to_string(pieces) + " separate pieces (" +
                     Named(grid, 0) + " and " + Named(grid, apart) + " are not connected)");
  }
  // Not implied by the check above: two separate pairs of crossing answers pass here but form two
  // pieces.
  for (std::size_t k = 0; k < count; ++k) {
    if (!crossed[k]) faults.push_back(Named(grid, k) + " crosses no other answer");
  }

  std::vector<std::u16string> letters(count);
  int two_letter = 0;
  for (std::size_t k = 0; k < count; ++k) {
    letters[k] = AnswerLetters(grid.Answers[k]);
    if (letters[k].size() == 2) ++two_letter;
  }
  // Multiplying instead of dividing keeps the limit exact: at 15 %, 3 of 20 passes (300 against
  // 300) and 2 of 13 fails (200 against 195), though the printed share is rounded down to 15.
  if (two_letter * 100 > max_two_letter_percent * static_cast<int>(count)) {
    faults.push_back(std::to_string(two_letter) + " of " + std::to_string(count) +
                     " answers have two letters (" +
                     std::to_string(two_letter * 100 / static_cast<int>(count)) + " %, at most " +
                     std::to_string(max_two_letter_percent) + " %)");
  }

  std::unordered_map<std::u16string, std::size_t> by_root;
  std::unordered_map<std::string, std::size_t> by_clue;
  for (std::size_t k = 0; k < count; ++k) {
    const std::u16string& root = RootOf(roots, letters[k]);
    // Later answers are compared with the first holder of the root, so three answers of one root
    // give two faults.
    if (const auto [at, fresh] = by_root.emplace(root, k); !fresh) {
      faults.push_back(Named(grid, at->second) + " and " + Named(grid, k) + " share the root " +
                       Utf16ToUtf8(root));
    }
    // Clues may be fewer than answers; the root check stands before this line so that it still
    // covers answers without a clue.
    if (k >= grid.Questions.size()) continue;
    if (const auto [at, fresh] = by_clue.emplace(grid.Questions[k], k); !fresh) {
      faults.push_back(Named(grid, at->second) + " and " + Named(grid, k) + " have the same clue " +
                       Quoted(grid.Questions[k]));
    }
  }
  return faults;
}

std::vector<GateFault> SeriesGateFaults(const std::vector<Level>& grids, const RootKeys& roots,
                                        int window) {
  std::vector<GateFault> faults;
  std::unordered_map<std::u16string, int> last_grid;  // answer letters -> last grid holding them
  for (std::size_t g = 0; g < grids.size(); ++g) {
    const int grid = static_cast<int>(g);
    for (std::string& text : GridGateFaults(grids[g], roots))
      faults.push_back({grid, std::move(text)});
    for (std::string_view answer : grids[g].Answers) {
      const std::u16string letters = AnswerLetters(answer);
      const auto [at, fresh] = last_grid.emplace(letters, grid);
      // A repeat inside the same grid is left to the root check and is not reuse.
      if (fresh || at->second == grid) continue;
      // The window is inclusive: with 30, an answer last used in grid 5 is a fault in grid 35 but
      // not in grid 36.
      if (grid - at->second <= window) {
        faults.push_back({grid, "answer " + Quoted(answer) + " was already used in grid " +
                                    std::to_string(at->second) + ", within the " +
                                    std::to_string(window) + " grids before"});
      }
      // Updated after a fault too, so distance runs from the latest use: grids 0, 20 and 40 give
      // two faults.
      at->second = grid;
    }
  }
  return faults;
}

}  // namespace zr::gridgen
