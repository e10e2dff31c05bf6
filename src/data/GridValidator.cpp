#include "data/GridValidator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "data/ArabicLetters.h"
#include "data/CellCodes.h"
#include "platform/json/JsonWriter.h"
#include "platform/text/Utf16.h"

namespace zr {
namespace {

// A text in quotes as JSON writes it, so that control characters stay visible;
// long texts are cut at a character boundary.
std::string Quote(std::string_view text) {
  constexpr std::size_t kMaxShown = 60;
  std::string out;
  if (text.size() <= kMaxShown) {
    AppendJsonString(out, text);
    return out;
  }
  // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the cut
  // moves back: for a two-byte letter at bytes 59 and 60, text[60] continues it, so the cut
  // becomes 59 and the whole letter goes.
  std::size_t cut = kMaxShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  AppendJsonString(out, text.substr(0, cut));
  // The last character is the closing quote, so the dots land inside the quotes.
  out.insert(out.size() - 1, "...");
  return out;
}

std::string Letter(char16_t unit) {
  return Quote(Utf16ToUtf8(std::u16string_view(&unit, 1)));
}

// Four hex digits hold any 16-bit unit, so a name such as U+0623 takes six characters and the
// terminator: seven of the eight bytes.
std::string CodePointName(char16_t unit) {
  char name[8];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(unit));
  return name;
}

// One check serves every grid of a record: its tables are only ever grown, never made anew.
class GridCheck {
 public:
  // Appends the faults of the grid to `faults`.
  void Run(const Level& level, int grid, std::vector<GridFault>& faults) {
    L = &level;
    Grid = grid;
    Faults = &faults;
    CheckSizes();
    CheckListLengths();
    const std::size_t cells = L->TypeCareaux.size();
    Clue.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) Clue[i] = L->TypeCareaux.IsClue(i);
    // -1 marks a cell with no entry yet, since 0 would be taken for entry 0. Assigning here also
    // clears what the previous grid left when one check serves several.
    Solution.assign(cells, 0);
    Owner.assign(cells, -1);
    SeenIn.assign(cells, -1);
    FillSlideTable();

    // The &= below has no short circuit, so entries after a broken one are still checked and
    // report their own faults.
    bool every_entry_sound = true;
    for (std::size_t k = 0; k < L->CareauxToUse.size(); ++k)
      every_entry_sound &= CheckEntry(static_cast<int>(k));
    // A rejected entry may leave its cells without an owner, and they would then be reported as
    // unused too. So this check runs only once the entries have all passed.
    if (every_entry_sound && L->CareauxToUse.size() == L->Answers.size())
      CheckEveryLetterCellUsed();
  }

 private:
  void Add(int entry, std::string text) { Faults->push_back({Grid, entry, std::move(text)}); }

  void CheckSizes() {
    if (L->HorizontalCareaux <= 0)
      Add(-1, "HorizontalCareaux is " + std::to_string(L->HorizontalCareaux) +
                  "; a grid needs at least one column");
    if (L->VerticalCareaux <= 0)
      Add(-1, "VerticalCareaux is " + std::to_string(L->VerticalCareaux) +
                  "; a grid needs at least one row");
    if (L->HorizontalCareaux <= 0 || L->VerticalCareaux <= 0) return;
    // Multiplied in 64 bits, because 65536 x 65536 would overflow a 32-bit int.
    const std::int64_t cells = std::int64_t(L->HorizontalCareaux) * L->VerticalCareaux;
    if (cells != static_cast<std::int64_t>(L->TypeCareaux.size()))
      Add(-1, "TypeCareaux has " + std::to_string(L->TypeCareaux.size()) + " codes for a " +
                  std::to_string(L->HorizontalCareaux) + "x" + std::to_string(L->VerticalCareaux) +
                  " grid of " + std::to_string(cells) + " cells");
  }

  // CheckEntry relies on this: it turns down an entry that has no answer without adding a fault,
  // as the unequal lengths are already reported here.
  void CheckListLengths() {
    const std::size_t c = L->CareauxToUse.size(), q = L->Questions.size(), a = L->Answers.size();
    if (c != q || c != a)
      Add(-1, "the answer lists differ in length: CareauxToUse " + std::to_string(c) +
                  ", Questions " + std::to_string(q) + ", Answers " + std::to_string(a));
    else if (c == 0)
      Add(-1, "the grid has no answers");
  }

  // The cells of entry k when each is a letter cell of the grid, once; reports the first
  // problem and returns false. An entry kept as written is read again from its text, so that
  // the fault names what is wrong with it.
  bool ParseCells(int k, std::vector<int>& cells) {
    if (const std::string* written = L->CareauxToUse.WrittenText(k))
      return ParseWrittenCells(k, *written, cells);
    const std::span<const std::int16_t> items = L->CareauxToUse.Cells(k);
    if (items.empty()) return Add(k, "CareauxToUse is empty"), false;
    for (const int cell : items)
      if (!AddCell(k, cell, cells)) return false;
    return true;
  }

  // The range test must come first, as Clue and SeenIn are indexed by the cell. Cells accepted
  // before a failure stay in `cells`; CheckEntry drops them.
  bool AddCell(int k, int cell, std::vector<int>& cells) {
    if (cell < 0 || cell >= static_cast<int>(L->TypeCareaux.size()))
      return Add(k, "cell " + std::to_string(cell) + " is outside the grid (" +
                        std::to_string(L->TypeCareaux.size()) + " cells)"),
             false;
    if (Clue[cell])
      return Add(k, "cell " + std::to_string(cell) + " is a clue cell (" +
                        Quote(L->TypeCareaux[cell]) + ")"),
             false;
    // SeenIn needs no clearing between entries: if entry 2 listed cell 7, the slot holds 2, which
    // entry 3 does not take for a repeat of its own.
    if (SeenIn[cell] == k) return Add(k, "cell " + std::to_string(cell) + " appears twice"), false;
    SeenIn[cell] = k;
    cells.push_back(cell);
    return true;
  }

  // The space checks come first so that each item split off below has at least one character,
  // which item[0] needs.
  bool ParseWrittenCells(int k, const std::string& entry, std::vector<int>& cells) {
    if (entry.empty()) return Add(k, "CareauxToUse is empty"), false;
    if (entry.front() == ' ')
      return Add(k, "CareauxToUse " + Quote(entry) + " starts with a space"), false;
    if (entry.back() == ' ')
      return Add(k, "CareauxToUse " + Quote(entry) + " ends with a space"), false;
    if (entry.find("  ") != std::string::npos)
      return Add(k, "CareauxToUse " + Quote(entry) + " has two spaces in a row"), false;

    std::string_view rest = entry;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      const std::string_view item = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);

      const bool negative = item[0] == '-';
      const std::string_view digits = item.substr(negative ? 1 : 0);
      bool numeric = !digits.empty();
      for (char ch : digits) numeric &= ch >= '0' && ch <= '9';
      if (!numeric) return Add(k, "item " + Quote(item) + " is not a decimal number"), false;
      std::int64_t value = 0;
      for (char ch : digits) {
        value = value * 10 + (ch - '0');
        // Stopping above 32768 keeps the value small however many digits follow: "99999999" stops
        // at 99999. 32768 itself goes on, because "-32768" fits 16 bits; AddCell then refuses it
        // as outside the grid.
        if (value > 32768) break;
      }
      if (negative) value = -value;
      if (value < -32768 || value > 32767)
        return Add(k, "item " + Quote(item) + " does not fit a 16-bit integer"), false;
      if (!AddCell(k, static_cast<int>(value), cells)) return false;
    }
    return true;
  }

  // Consecutive cells must be neighbours, all in one direction along a row or a column.
  bool IsStraightRun(const std::vector<int>& cells) const {
    const int width = L->HorizontalCareaux;
    if (cells.size() < 2 || width <= 0) return true;
    const int step = cells[1] - cells[0];
    // With one column, a step of 1 equals the width and counts as moving along the column, so the
    // row test below does not reject it.
    const bool along_column = step == width || step == -width;
    if (!along_column && step != 1 && step != -1) return false;
    for (std::size_t j = 1; j < cells.size(); ++j) {
      if (cells[j] - cells[j - 1] != step) return false;
      // A step of 1 can wrap round the edge: at width 5, cells 4 and 5 differ by 1 but lie in rows
      // 0 and 1.
      if (!along_column && cells[j] / width != cells[0] / width) return false;
    }
    return true;
  }

  // FindEntryWithPair for every pair at once: the first entry listing `first` then `second`.
  // Pairs of neighbouring cells have a slot each (four directions a cell); any other pair, which
  // only a broken entry lists, is looked for among the few others.
  int SlideSlot(int first, int second) const {
    // At width 5 the pair 7, 12 has step 5, direction 2 and slot 7 * 4 + 2 = 30. A pair that wraps
    // round an edge, such as 4, 5, gets a slot too. What counts is that two different pairs do not
    // share a slot, and they cannot, because the direction fixes the step.
    const int cells = static_cast<int>(L->TypeCareaux.size());
    const int width = L->HorizontalCareaux;
    if (first < 0 || first >= cells || second < 0 || second >= cells) return -1;
    const int step = second - first;
    const int direction = step == 1        ? 0
                          : step == -1     ? 1
                          : step == width  ? 2
                          : step == -width ? 3
                                           : -1;
    return direction < 0 ? -1 : first * 4 + direction;
  }

  // Takes in broken entries too, because FindEntryWithPair does not leave them out: such an entry
  // can still win a slide over a sound one behind it. Must run before the first CheckEntry, which
  // looks pairs up here.
  void FillSlideTable() {
    FirstWithPair.assign(L->TypeCareaux.size() * 4, -1);
    OtherPairs.clear();
    for (std::size_t k = 0; k < L->CareauxToUse.size(); ++k) {
      const std::span<const std::int16_t> cells = L->CareauxToUse.Cells(k);
      for (std::size_t j = 1; j < cells.size(); ++j) {
        const int slot = SlideSlot(cells[j - 1], cells[j]);
        if (slot >= 0) {
          // Entries come in ascending order, so keeping the first value gives the lowest entry.
          if (FirstWithPair[slot] < 0) FirstWithPair[slot] = static_cast<int>(k);
        } else if (FirstWithOtherPair(cells[j - 1], cells[j]) < 0) {
          OtherPairs.push_back({cells[j - 1], cells[j], static_cast<int>(k)});
        }
      }
    }
  }

  int FirstWithOtherPair(int first, int second) const {
    for (const OtherPair& pair : OtherPairs)
      if (pair.First == first && pair.Second == second) return pair.Entry;
    return -1;
  }

  int FirstWith(int first, int second) const {
    const int slot = SlideSlot(first, second);
    return slot >= 0 ? FirstWithPair[slot] : FirstWithOtherPair(first, second);
  }

  // FindEntryBySlide: this direction first, then the other.
  int SlideFinds(int a, int b) const {
    const int found = FirstWith(a, b);
    return found >= 0 ? found : FirstWith(b, a);
  }

  // One pair that leads to entry k is enough. Both orders are tried because they can differ: with
  // entry 0 "3 4 5" and entry 1 "5 4", a slide from 4 to 5 finds 0, but one from 5 to 4 finds 1.
  // Were entry 1 "4 5", both would find 0.
  bool CanBeSelected(int k, const std::vector<int>& cells) const {
    for (std::size_t j = 1; j < cells.size(); ++j)
      if (SlideFinds(cells[j - 1], cells[j]) == k || SlideFinds(cells[j], cells[j - 1]) == k)
        return true;
    return false;
  }

  // Returns the answer's letters, or false after reporting what is wrong with it.
  bool CheckAnswerText(int k, std::u16string& letters) {
    const std::string_view answer = L->Answers[k];
    bool sound = true;
    if (!answer.empty() && (answer.front() == ' ' || answer.back() == ' '))
      Add(k, "answer " + Quote(answer) + " starts or ends with a space"), sound = false;
    if (answer.find("  ") != std::string::npos)
      Add(k, "answer " + Quote(answer) + " has two spaces in a row"), sound = false;

    Utf8ToUtf16(answer, letters);
    // Spaces take no cell, so they go before the letters are matched with the cells one to one.
    std::erase(letters, u' ');
    std::u16string reported;
    for (char16_t unit : letters) {
      if (IsKeyboardLetter(unit) || reported.find(unit) != std::u16string::npos) continue;
      reported += unit;
      Add(k, "answer letter " + Letter(unit) + " (" + CodePointName(unit) +
                 ") is not on the keyboard");
      sound = false;
    }
    return sound;
  }

  // The tests build on each other: the run test needs parsed cells, the slide test a straight run.
  // The answer text is checked even when the cells failed, so one pass names the faults of both.
  bool CheckEntry(int k) {
    std::vector<int>& cells = EntryCells;
    cells.clear();
    bool sound = ParseCells(k, cells);
    if (!sound) cells.clear();  // the items read before the fault say nothing
    if (sound && !IsStraightRun(cells)) {
      Add(k, "cells " + Quote(L->CareauxToUse[k]) +
                 " are not a straight run of neighbours in one row or column");
      sound = false;
    }
    if (sound && cells.size() == 1) {
      Add(k, "a one-cell answer cannot be selected by a slide");
      sound = false;
    } else if (sound && !CanBeSelected(k, cells)) {
      Add(k, "cannot be selected: every slide along its cells finds an earlier entry first");
      sound = false;
    }
    if (k >= static_cast<int>(L->Answers.size())) return false;

    std::u16string& letters = Letters;
    sound &= CheckAnswerText(k, letters);
    // Unequal counts must stop here, because letters is indexed below by the position in cells.
    if (!cells.empty() && cells.size() != letters.size()) {
      Add(k, std::to_string(cells.size()) + " cells for an answer of " +
                 std::to_string(letters.size()) + " letters (" + Quote(L->Answers[k]) + ")");
      return false;
    }
    if (cells.empty()) return false;
    // An entry that is not straight or cannot be selected still lays its letters, so its crossings
    // are compared as well.
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const int cell = cells[j];
      if (Owner[cell] >= 0 && Solution[cell] != letters[j]) {
        Add(k, "cell " + std::to_string(cell) + " gets " + Letter(letters[j]) + " here but " +
                   Letter(Solution[cell]) + " from entry " + std::to_string(Owner[cell]));
        sound = false;
      }
      Solution[cell] = letters[j];  // as on the board, the later answer decides
      Owner[cell] = k;
    }
    return sound;
  }

  // Counts each letter cell without an owner but lists just the first ten: with 12 of them the
  // text ends in ", ... (12 in all)".
  void CheckEveryLetterCellUsed() {
    constexpr int kMaxListed = 10;
    std::string listed;
    int unused = 0;
    for (std::size_t i = 0; i < Clue.size(); ++i) {
      if (Clue[i] || Owner[i] >= 0) continue;
      if (unused++ < kMaxListed) listed += (listed.empty() ? "" : ", ") + std::to_string(i);
    }
    if (unused == 0) return;
    if (unused > kMaxListed) listed += ", ... (" + std::to_string(unused) + " in all)";
    Add(-1, (unused == 1 ? "letter cell on no answer: " : "letter cells on no answer: ") + listed);
  }

  const Level* L = nullptr;
  int Grid = 0;
  std::vector<GridFault>* Faults = nullptr;
  std::vector<bool> Clue;
  std::u16string Solution;      // the solution letter of each cell, once an answer put one there
  std::vector<int> Owner;       // the entry that put it, -1 for none
  std::vector<int> SeenIn;      // the last entry that listed the cell
  std::vector<int> EntryCells;  // the entry being checked
  std::u16string Letters;       // its answer without spaces
  struct OtherPair {
    int First, Second, Entry;
  };
  std::vector<int> FirstWithPair;  // by SlideSlot
  // Holds a pair once, with the lowest entry that lists it.
  std::vector<OtherPair> OtherPairs;
};

}  // namespace

struct GridChecker::Tables {
  GridCheck Check;
};

GridChecker::GridChecker() : Kept(std::make_unique<Tables>()) {}
GridChecker::~GridChecker() = default;

void GridChecker::Run(const Level& level, int grid, std::vector<GridFault>& faults) {
  Kept->Check.Run(level, grid, faults);
}

std::vector<GridFault> ValidateLevel(const Level& level, int grid) {
  std::vector<GridFault> faults;
  GridCheck().Run(level, grid, faults);
  return faults;
}

std::vector<GridFault> ValidateLevels(const Levels& levels) {
  std::vector<GridFault> faults;
  if (levels.level.empty()) faults.push_back({-1, -1, "the grids record holds no grids"});
  // Run resets the tables for each grid, so sharing one check carries nothing over between grids.
  GridCheck check;
  for (std::size_t g = 0; g < levels.level.size(); ++g)
    check.Run(levels.level[g], static_cast<int>(g), faults);
  return faults;
}

std::vector<GridFault> ValidateDataSaver(const DataSaver& saver) {
  if (saver.CharactersSaved.size() == saver.Points.size()) return {};
  return {{-1, -1,
           "CharactersSaved has " + std::to_string(saver.CharactersSaved.size()) +
               " entries but Points has " + std::to_string(saver.Points.size()) +
               "; both need one per grid"}};
}

std::vector<GridFault> CompareDataSaver(const DataSaver& saver, const Levels& levels) {
  std::vector<GridFault> warnings;
  const std::size_t grids = levels.level.size();
  // A grid has progress when both lists reach it: with 5 strings and 3 points, 3 entries count.
  const std::size_t entries = std::min(saver.CharactersSaved.size(), saver.Points.size());
  if (entries < grids)
    warnings.push_back({-1, -1,
                        "progress has " + std::to_string(entries) + " entries for " +
                            std::to_string(grids) + " grids; the grids past them start fresh"});
  for (std::size_t g = 0; g < std::min(grids, saver.CharactersSaved.size()); ++g) {
    const std::string& progress = saver.CharactersSaved[g];
    // Measured in UTF-16 units, one for each cell, and not in UTF-8 bytes: an Arabic letter such
    // as U+0628 takes two bytes but counts once. An empty string gives no warning.
    const std::size_t length = Utf16Length(progress);
    const std::size_t cells = levels.level[g].TypeCareaux.size();
    if (length != 0 && length != cells)
      warnings.push_back({static_cast<int>(g), -1,
                          "progress string has " + std::to_string(length) + " characters for " +
                              std::to_string(cells) + " cells; it will be ignored"});
  }
  return warnings;
}

}  // namespace zr
