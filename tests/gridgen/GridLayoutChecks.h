#pragma once
// What a built grid must be beyond the grid rules the validator checks: the frame of
// clue cells, a clue cell with the right code at the start of every answer, answers
// that are exactly the runs of letters, never repeated, listed across then down, each
// selected by every slide along it, and clues that give nothing away.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/CellCodes.h"
#include "data/EntryLookup.h"
#include "data/Mirvela.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen::test {

inline std::vector<int> Cells(const std::string& entry) {
  std::vector<int> cells;
  std::istringstream in(entry);
  for (int cell; in >> cell;) cells.push_back(cell);
  return cells;
}

inline void ExpectLayout(const Mirvela& grid) {
  const int w = grid.HorizontalCareaux, h = grid.VerticalCareaux;
  auto clue = [&](int cell) { return IsClueCode(grid.TypeCareau[cell]); };
  for (int c = 0; c < w; ++c) EXPECT_TRUE(clue(c)) << "top row, column " << c;
  for (int r = 0; r < h; ++r) EXPECT_TRUE(clue(r * w + w - 1)) << "right column, row " << r;

  std::set<std::string> answers;
  int runs = 0;
  // Reading-order key of an entry's first cell: across rows top to bottom, each right to
  // left, then down columns right to left, each top to bottom.
  std::tuple<int, int, int> previous{-1, 0, 0};
  for (std::size_t k = 0; k < grid.Answer.size(); ++k) {
    EXPECT_TRUE(answers.insert(std::string(grid.Answer[k])).second)
        << "repeated answer " << grid.Answer[k];
    const std::vector<int> cells = Cells(grid.CareauxToUse[k]);
    ASSERT_GE(cells.size(), 2u);
    const int step = cells[1] - cells[0];
    ASSERT_TRUE(step == -1 || step == w) << grid.CareauxToUse[k];
    const int before = cells[0] - step;  // the cell before the first letter, in reading order
    EXPECT_TRUE(clue(before)) << "no clue cell at the start of " << grid.CareauxToUse[k];
    EXPECT_TRUE(step == -1 ? grid.TypeCareau[before] == "QNA" || grid.TypeCareau[before] == "QNAA"
                           : grid.TypeCareau[before] == "QNB" || grid.TypeCareau[before] == "QNAA")
        << "clue cell " << before << " has code " << grid.TypeCareau[before];
    const std::tuple<int, int, int> key = step == -1 ? std::tuple{0, cells[0] / w, -(cells[0] % w)}
                                                     : std::tuple{1, -(cells[0] % w), cells[0] / w};
    EXPECT_LT(previous, key) << "entry " << k << " (" << grid.CareauxToUse[k]
                             << ") is out of reading order";
    previous = key;
    for (std::size_t j = 1; j < cells.size(); ++j) {
      EXPECT_EQ(FindEntryBySlide(grid.CareauxToUse, cells[j - 1], cells[j]), static_cast<int>(k))
          << "slide " << cells[j - 1] << " to " << cells[j];
      EXPECT_EQ(FindEntryBySlide(grid.CareauxToUse, cells[j], cells[j - 1]), static_cast<int>(k))
          << "slide " << cells[j] << " to " << cells[j - 1];
    }
    const int after = cells.back() + step;
    const bool at_edge = step == -1 ? cells.back() % w == 0 : cells.back() / w == h - 1;
    EXPECT_TRUE(at_edge || clue(after))
        << "answer " << grid.CareauxToUse[k] << " stops inside a run";
  }
  // No clue names another answer of the grid (also after a leading "و" or "ال"), and no
  // answer comes with its feminine.
  std::set<std::u16string> letters;
  for (std::string_view answer : grid.Answer) letters.insert(Utf8ToUtf16(answer));
  for (std::size_t k = 0; k < grid.Question.size(); ++k) {
    std::istringstream words{std::string(grid.Question[k])};
    for (std::string word; words >> word;) {
      std::u16string form = Utf8ToUtf16(word);
      std::erase_if(form, [](char16_t unit) { return unit == u'\u060C' || unit == u'.'; });
      if (form.size() > 2 && form[0] == u'\u0648') form.erase(0, 1);
      const std::u16string bare =
          form.size() > 3 && form.starts_with(u"\u0627\u0644") ? form.substr(2) : form;
      const std::u16string own = Utf8ToUtf16(grid.Answer[k]);
      EXPECT_TRUE((!letters.contains(form) || form == own) &&
                  (!letters.contains(bare) || bare == own))
          << "clue \"" << grid.Question[k] << "\" names another answer";
    }
  }
  for (const std::u16string& answer : letters)
    EXPECT_FALSE(letters.contains(answer + u'\u0629'))
        << Utf16ToUtf8(answer) << " comes with its feminine";

  // Every run of two letters or more, across or down, is an answer: count the run starts.
  for (int r = 1; r < h; ++r) {
    for (int c = 0; c < w - 1; ++c) {
      const int cell = r * w + c;
      if (clue(cell)) continue;
      if (clue(cell + 1) && c > 0 && !clue(cell - 1)) ++runs;
      if (clue(cell - w) && r < h - 1 && !clue(cell + w)) ++runs;
    }
  }
  EXPECT_EQ(runs, static_cast<int>(grid.Answer.size()));
}

}  // namespace zr::gridgen::test
