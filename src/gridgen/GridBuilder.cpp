#include "gridgen/GridBuilder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/ArabicLetters.h"
#include "gridgen/Random.h"
#include "gridgen/TouchLookup.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

constexpr int kAlphabet = static_cast<int>(kKeyboardLetters.size());
constexpr int kBlock = -1;
constexpr int kEmpty = -2;  // an inner cell not filled yet
constexpr int kFar = INT_MAX / 2;
static_assert(kAlphabet <= 64, "a trie node keeps its letters in 64 bits");

int LetterIndex(char16_t letter) {
  const auto* found = std::find(kKeyboardLetters.begin(), kKeyboardLetters.end(), letter);
  return found == kKeyboardLetters.end() ? -1 : static_cast<int>(found - kKeyboardLetters.begin());
}

// Pairs of entries that must not share a grid: one's clue names the other's answer
// ("جري" clued "ركض" next to the answer "ركض" gives both away), one is the other
// with a final taa marbuta, or both have the same root.
std::vector<std::vector<int>> ClueClashes(const std::vector<BankEntry>& entries) {
  std::unordered_map<std::u16string, int> by_letters;
  for (int e = 0; e < static_cast<int>(entries.size()); ++e)
    by_letters.emplace(entries[e].Letters, e);
  std::vector<std::vector<int>> clashes(entries.size());
  auto clash = [&](int a, int b) {
    if (a == b) return;
    clashes[a].push_back(b);
    clashes[b].push_back(a);
  };
  for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
    const std::u16string clue = Utf8ToUtf16(entries[e].Clue);
    std::u16string word;
    auto check_word = [&]() {
      // The word itself, and without a leading "و" and/or "ال".
      std::u16string forms[4] = {word, {}, {}, {}};
      if (word.size() > 2 && word[0] == u'\u0648') forms[1] = word.substr(1);
      for (int i = 0; i < 2; ++i) {
        const std::u16string& base = forms[i];
        if (base.size() > 3 && base[0] == u'\u0627' && base[1] == u'\u0644')
          forms[2 + i] = base.substr(2);
      }
      for (const std::u16string& form : forms) {
        if (form.empty()) continue;
        if (auto found = by_letters.find(form); found != by_letters.end()) clash(e, found->second);
      }
      word.clear();
    };
    for (char16_t unit : clue) {
      if (IsKeyboardLetter(unit)) {
        word += unit;
      } else {
        check_word();
      }
    }
    check_word();
  }
  // A word and its feminine ("عم", "عمة") are clued alike: one per grid.
  for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
    if (auto found = by_letters.find(entries[e].Letters + u'\u0629'); found != by_letters.end())
      clash(e, found->second);
  }
  std::unordered_map<std::u16string, std::vector<int>> by_root;
  for (int e = 0; e < static_cast<int>(entries.size()); ++e) by_root[entries[e].Root].push_back(e);
  for (const auto& [root, family] : by_root) {
    for (std::size_t i = 0; i < family.size(); ++i) {
      for (std::size_t j = i + 1; j < family.size(); ++j) clash(family[i], family[j]);
    }
  }
  // Answers of two words are looked for as they are written.
  for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
    if (entries[e].Answer.find(' ') == std::string::npos) continue;
    for (int other = 0; other < static_cast<int>(entries.size()); ++other) {
      if (entries[other].Clue.find(entries[e].Answer) != std::string::npos) clash(e, other);
    }
  }
  return clashes;
}

struct TrieNode {
  std::array<int, kAlphabet> Child;
  int Entry = -1;          // the bank entry whose letters end here
  int Words = 0;           // entries whose letters pass through here
  int ToEnd = kFar;        // fewest letters still needed to end a word
  std::uint64_t Next = 0;  // bit i: Child[i] exists
  TrieNode() { Child.fill(-1); }
};

class LetterTrie {
 public:
  LetterTrie(const std::vector<BankEntry>& entries, int longest) {
    Nodes.emplace_back();
    for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
      const std::u16string& letters = entries[e].Letters;
      if (static_cast<int>(letters.size()) > longest) continue;
      int node = 0;
      bool fits = true;
      for (char16_t letter : letters) {
        if (LetterIndex(letter) < 0) fits = false;
      }
      if (!fits) continue;
      ++Nodes[0].Words;
      for (char16_t letter : letters) {
        const int index = LetterIndex(letter);
        if (Nodes[node].Child[index] < 0) {
          Nodes[node].Child[index] = static_cast<int>(Nodes.size());
          Nodes.emplace_back();
        }
        node = Nodes[node].Child[index];
        ++Nodes[node].Words;
      }
      Nodes[node].Entry = e;
      ++Usable;
    }
    // Children always come after their parent, so one backward pass settles ToEnd.
    for (int n = static_cast<int>(Nodes.size()) - 1; n >= 0; --n) {
      TrieNode& node = Nodes[n];
      if (node.Entry >= 0) node.ToEnd = 0;
      for (int letter = 0; letter < kAlphabet; ++letter) {
        const int child = node.Child[letter];
        if (child < 0) continue;
        node.ToEnd = std::min(node.ToEnd, Nodes[child].ToEnd + 1);
        node.Next |= std::uint64_t{1} << letter;
      }
    }
  }

  const TrieNode& operator[](int n) const { return Nodes[n]; }
  int UsableEntries() const { return Usable; }

  // The entry spelled by `letters`, or -1.
  int Find(const std::vector<int>& letters) const {
    int node = 0;
    for (int letter : letters) {
      node = Nodes[node].Child[letter];
      if (node < 0) return -1;
    }
    return Nodes[node].Entry;
  }

 private:
  std::vector<TrieNode> Nodes;
  int Usable = 0;
};

enum class Outcome { Found, Failed, OutOfSteps };

// One attempt: fills the inner cells in reading order (rows top to bottom, each row
// right to left), backtracking over letters and clue cells.
class Search {
 public:
  Search(const LetterTrie& trie, const std::vector<std::vector<int>>& clashes,
         const std::vector<char>& two_letter, const BuildOptions& options, std::mt19937& rng)
      : Trie(trie),
        Clashes(clashes),
        TwoLetter(two_letter),
        W(options.Width),
        H(options.Height),
        Options(options),
        Rng(rng),
        Cell(W * H, kBlock),
        HCovered(W * H, 0),
        VNode(W, 0),
        VLen(W, 0),
        NeedDown(W, 0),
        Used(clashes.size(), 0) {
    for (int r = 1; r < H; ++r) {
      for (int c = 0; c < W - 1; ++c) Cell[r * W + c] = kEmpty;
    }
    const int inner = (W - 1) * (H - 1);
    MaxBlocks = inner * Options.MaxBlockPercent / 100;
    // A filled grid has at least one answer for every three inner cells.
    MaxTwoLetter = inner / 3 * Options.MaxTwoLetterPercent / 100;
  }

  Outcome Run() { return Place(1, W - 2); }
  const std::vector<int>& Cells() const { return Cell; }

 private:
  int At(int r, int c) const { return Cell[r * W + c]; }

  // Clue cells are rationed as the rows go, so that the early rows cannot spend them all
  // and leave the last rows to be filled with long answers only.
  int BlockLimit(int r, int c) const {
    const int done = (r - 1) * (W - 1) + (W - 1 - c);
    return std::min(MaxBlocks, done * Options.MaxBlockPercent / 100 + (W - 1) / 2);
  }

  bool Mark(int entry) {
    if (entry < 0 || Used[entry]) return false;
    if (TwoLetter[entry] && TwoLetters >= MaxTwoLetter) return false;
    for (int other : Clashes[entry]) {
      if (Used[other]) return false;
    }
    Used[entry] = 1;
    TwoLetters += TwoLetter[entry];
    Marked.push_back(entry);
    return true;
  }

  struct Saved {
    int HNode, HLen, VNode, VLen;
    bool NeedLeft;
    std::size_t Marked, Covered, Needs;
  };

  Saved Save(int c) const {
    return {HNode, HLen, VNode[c], VLen[c], NeedLeft, Marked.size(), Covered.size(), Needs.size()};
  }

  void Restore(int r, int c, const Saved& saved) {
    HNode = saved.HNode, HLen = saved.HLen, VNode[c] = saved.VNode, VLen[c] = saved.VLen;
    NeedLeft = saved.NeedLeft;
    while (Marked.size() > saved.Marked) {
      Used[Marked.back()] = 0;
      TwoLetters -= TwoLetter[Marked.back()];
      Marked.pop_back();
    }
    while (Covered.size() > saved.Covered) HCovered[Covered.back()] = 0, Covered.pop_back();
    while (Needs.size() > saved.Needs) {
      NeedDown[Needs.back().first] = Needs.back().second;
      Needs.pop_back();
    }
    if (Cell[r * W + c] == kBlock) --Blocks;
    Cell[r * W + c] = kEmpty;
  }

  void SetNeedDown(int c, char value) {
    Needs.emplace_back(c, NeedDown[c]);
    NeedDown[c] = value;
  }

  void CoverRow(int r, int from_c, int length) {
    for (int i = 0; i < length; ++i) {
      const int cell = r * W + from_c + i;
      HCovered[cell] = 1;
      Covered.push_back(cell);
    }
  }

  // A horizontal run of `length` letters ends at column `last_c` (its leftmost cell).
  bool CloseRow(int r, int last_c, int node, int length) {
    if (length >= 2) {
      if (!Mark(Trie[node].Entry)) return false;
      CoverRow(r, last_c, length);
      return true;
    }
    if (length == 1 && At(r - 1, last_c) == kBlock) {
      // A lone letter across needs a word down: the cell below must be a letter too.
      if (r == H - 1) return false;
      SetNeedDown(last_c, 1);
    }
    return true;
  }

  bool TryLetter(int r, int c, int letter, int h_child, int v_child) {
    const int h_len = HLen + 1, v_len = VLen[c] + 1;
    if (NeedDown[c]) SetNeedDown(c, 0);
    NeedLeft = false;
    Cell[r * W + c] = letter;
    if (c == 0) {
      if (!CloseRow(r, 0, h_child, h_len)) return false;
      HNode = 0, HLen = 0;
    } else {
      HNode = h_child, HLen = h_len;
      // On the last row a lone letter down needs a word across.
      if (r == H - 1 && v_len == 1 && h_len == 1) NeedLeft = true;
    }
    if (r == H - 1) {
      if (v_len >= 2 && !Mark(Trie[v_child].Entry)) return false;
      VNode[c] = 0, VLen[c] = 0;
    } else {
      VNode[c] = v_child, VLen[c] = v_len;
    }
    return true;
  }

  bool TryBlock(int r, int c) {
    if (NeedDown[c] || NeedLeft || Blocks >= BlockLimit(r, c)) return false;
    // No square of four clue cells.
    if (At(r - 1, c) == kBlock && At(r, c + 1) == kBlock && At(r - 1, c + 1) == kBlock)
      return false;
    Cell[r * W + c] = kBlock;
    ++Blocks;
    if (!CloseRow(r, c + 1, HNode, HLen)) return false;
    if (VLen[c] >= 2 && !Mark(Trie[VNode[c]].Entry)) return false;
    // A lone letter down needs a word across; its row is already complete.
    if (VLen[c] == 1 && !HCovered[(r - 1) * W + c]) return false;
    HNode = 0, HLen = 0, VNode[c] = 0, VLen[c] = 0;
    return true;
  }

  bool IsLetter(int r, int c) const {
    return r >= 1 && r < H && c >= 0 && c < W - 1 && At(r, c) >= 0;
  }

  // Gates that a finished row settles for good: a piece of letters that no longer reaches
  // the newest row can never join the others, and the answers that can no longer grow or
  // be crossed must cross something already.
  bool RowKeepsGates(int r) const {
    const bool last = r == H - 1;
    // Pieces, by flood fill over the rows so far.
    std::vector<int>& piece = PieceOf;
    std::vector<int>& stack = FloodStack;
    piece.assign(W * H, -1);
    int pieces = 0;
    bool closed_piece = false;
    for (int start_r = 1; start_r <= r; ++start_r) {
      for (int start_c = 0; start_c < W - 1; ++start_c) {
        if (!IsLetter(start_r, start_c) || piece[start_r * W + start_c] >= 0) continue;
        bool reaches_row = false;
        stack.assign(1, start_r * W + start_c);
        piece[start_r * W + start_c] = pieces;
        while (!stack.empty()) {
          const int cell = stack.back();
          stack.pop_back();
          const int cr = cell / W, cc = cell % W;
          reaches_row |= cr == r;
          const int next[4][2] = {{cr - 1, cc}, {cr + 1, cc}, {cr, cc - 1}, {cr, cc + 1}};
          for (const auto& [nr, nc] : next) {
            if (nr > r || !IsLetter(nr, nc) || piece[nr * W + nc] >= 0) continue;
            piece[nr * W + nc] = pieces;
            stack.push_back(nr * W + nc);
          }
        }
        closed_piece |= !reaches_row || last;
        ++pieces;
      }
    }
    if (pieces > 1 && closed_piece) return false;

    // Across answers of a row whose rows above and below are known.
    auto across_crossed = [&](int row) {
      for (int c = 0; c < W - 1;) {
        if (!IsLetter(row, c)) {
          ++c;
          continue;
        }
        int end = c;
        bool crossed = false;
        while (IsLetter(row, end)) {
          crossed |= IsLetter(row - 1, end) || IsLetter(row + 1, end);
          ++end;
        }
        if (end - c >= 2 && !crossed) return false;
        c = end;
      }
      return true;
    };
    if (r >= 2 && !across_crossed(r - 1)) return false;
    if (last && !across_crossed(r)) return false;
    // Down answers that ended on the row before (or on this one, the last).
    for (int c = 0; c < W - 1; ++c) {
      for (int end_r = last ? r : r - 1; end_r >= r - 1 && end_r >= 1; --end_r) {
        if (!IsLetter(end_r, c) || IsLetter(end_r + 1, c) || !IsLetter(end_r - 1, c)) continue;
        bool crossed = false;
        for (int row = end_r; IsLetter(row, c); --row)
          crossed |= IsLetter(row, c - 1) || IsLetter(row, c + 1);
        if (!crossed) return false;
      }
    }
    return true;
  }

  Outcome Place(int r, int c) {
    if (c < 0) {
      if (!RowKeepsGates(r)) return Outcome::Failed;
      r += 1, c = W - 2;
    }
    if (r == H) return Outcome::Found;
    if (++Steps > Options.StepsPerAttempt) return Outcome::OutOfSteps;

    struct Candidate {
      int Letter, HChild, VChild, Weight;
    };
    std::array<Candidate, kAlphabet> letters;
    int count = 0;
    const TrieNode& h_node = Trie[HNode];
    const TrieNode& v_node = Trie[VNode[c]];
    for (int letter = 0; letter < kAlphabet; ++letter) {
      const int h_child = h_node.Child[letter], v_child = v_node.Child[letter];
      if (h_child < 0 || v_child < 0) continue;
      if (Trie[h_child].ToEnd > c || Trie[v_child].ToEnd > H - 1 - r) continue;
      // Look one cell ahead in the row: it must take a letter, or a clue cell that ends
      // this run as a word (or leaves a lone letter).
      if (c > 0 && (Trie[h_child].Next & Trie[VNode[c - 1]].Next) == 0 && Trie[h_child].Entry < 0 &&
          HLen > 0)
        continue;
      letters[count++] = {letter, h_child, v_child,
                          std::min(Trie[h_child].Words, Trie[v_child].Words)};
    }

    const bool block_first = static_cast<int>(UniformBelow(Rng, 100)) < Options.BlockPercent;
    const Saved saved = Save(c);
    auto attempt_block = [&]() {
      if (TryBlock(r, c)) {
        const Outcome outcome = Place(r, c - 1);
        if (outcome != Outcome::Failed) return outcome;
      }
      Restore(r, c, saved);
      return Outcome::Failed;
    };

    if (block_first) {
      if (const Outcome outcome = attempt_block(); outcome != Outcome::Failed) return outcome;
    }
    // Letters in a random order weighted by how many answers each keeps open.
    while (count > 0) {
      std::uint32_t total = 0;
      for (int i = 0; i < count; ++i) total += static_cast<std::uint32_t>(letters[i].Weight);
      std::uint32_t draw = UniformBelow(Rng, total);
      int pick = 0;
      while (draw >= static_cast<std::uint32_t>(letters[pick].Weight)) {
        draw -= static_cast<std::uint32_t>(letters[pick].Weight);
        ++pick;
      }
      const Candidate candidate = letters[pick];
      letters[pick] = letters[--count];
      if (TryLetter(r, c, candidate.Letter, candidate.HChild, candidate.VChild)) {
        const Outcome outcome = Place(r, c - 1);
        if (outcome != Outcome::Failed) return outcome;
      }
      Restore(r, c, saved);
    }
    if (!block_first) return attempt_block();
    return Outcome::Failed;
  }

  const LetterTrie& Trie;
  const std::vector<std::vector<int>>& Clashes;
  const std::vector<char>& TwoLetter;  // by entry
  const int W, H;
  const BuildOptions& Options;
  std::mt19937& Rng;

  std::vector<int> Cell;       // letter index, or kBlock for a clue cell
  std::vector<char> HCovered;  // the cell lies on an answer across
  std::vector<int> VNode, VLen;
  std::vector<char> NeedDown;  // the next cell of this column must be a letter
  std::vector<char> Used;
  int HNode = 0, HLen = 0;
  bool NeedLeft = false;  // the next cell of this row must be a letter
  int Blocks = 0, MaxBlocks = 0;
  int TwoLetters = 0, MaxTwoLetter = 0;
  std::int64_t Steps = 0;

  // Scratch space of RowKeepsGates.
  mutable std::vector<int> PieceOf, FloodStack;

  // Undo logs.
  std::vector<int> Marked, Covered;
  std::vector<std::pair<int, char>> Needs;
};

struct Run {
  std::vector<int> Cells;  // in reading order
  std::vector<int> Letters;
};

// Every run of two or more letters: across rows first (top to bottom, each right to
// left), then down columns (right to left, each top to bottom).
std::vector<Run> FindRuns(const std::vector<int>& cells, int w, int h) {
  std::vector<Run> runs;
  auto flush = [&](Run& run) {
    if (run.Cells.size() >= 2) runs.push_back(run);
    run = {};
  };
  for (int r = 1; r < h; ++r) {
    Run run;
    for (int c = w - 2; c >= 0; --c) {
      const int cell = r * w + c;
      if (cells[cell] == kBlock) {
        flush(run);
        continue;
      }
      run.Cells.push_back(cell);
      run.Letters.push_back(cells[cell]);
    }
    flush(run);
  }
  for (int c = w - 2; c >= 0; --c) {
    Run run;
    for (int r = 1; r < h; ++r) {
      const int cell = r * w + c;
      if (cells[cell] == kBlock) {
        flush(run);
        continue;
      }
      run.Cells.push_back(cell);
      run.Letters.push_back(cells[cell]);
    }
    flush(run);
  }
  return runs;
}

std::string ClueCode(const std::vector<int>& cells, int w, int h, int r, int c) {
  const bool across = c >= 2 && cells[r * w + c - 1] != kBlock && cells[r * w + c - 2] != kBlock;
  const bool down =
      r + 2 < h && cells[(r + 1) * w + c] != kBlock && cells[(r + 2) * w + c] != kBlock;
  if (across && down) return "QNAA";
  if (across) return "QNA";
  if (down) return "QNB";
  return "KK";
}

std::string CellList(const std::vector<int>& cells) {
  std::string text;
  for (int cell : cells) {
    if (!text.empty()) text += ' ';
    text += std::to_string(cell);
  }
  return text;
}

// The record for a filled grid, its entries across then down; false when some slide along an
// answer would select another entry.
bool MakeRecord(const std::vector<int>& cells, const BuildOptions& options, const LetterTrie& trie,
                const std::vector<BankEntry>& entries, Mirvela& record,
                std::vector<std::string>& themes) {
  const int w = options.Width, h = options.Height;
  const std::vector<Run> runs = FindRuns(cells, w, h);
  EntryList lists;
  for (const Run& run : runs) lists.push_back(CellList(run.Cells));
  if (!TouchLookupSelectsEveryEntry(lists)) return false;

  record = {};
  themes.clear();
  record.HorizontalCareaux = w;
  record.VerticalCareaux = h;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      record.TypeCareau.push_back(cells[r * w + c] == kBlock ? ClueCode(cells, w, h, r, c) : "");
    }
  }
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const BankEntry& entry = entries[trie.Find(runs[k].Letters)];
    record.CareauxToUse.push_back(lists[k]);
    record.Question.push_back(entry.Clue);
    record.Answer.push_back(entry.Answer);
    themes.push_back(entry.Theme);
  }
  return true;
}

std::vector<int> ParseCells(const std::string& list) {
  std::vector<int> cells;
  std::istringstream in(list);
  for (int cell; in >> cell;) cells.push_back(cell);
  return cells;
}

std::string SizeText(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

Result<Mirvela> BuildGrid(const ClueBank& bank, const BuildOptions& options) {
  const int w = options.Width, h = options.Height;
  if (w < kMinGridSide || h < kMinGridSide)
    return Error{"size too small: " + SizeText(w, h) +
                 ", a grid needs at least 3x3 (one clue row, one clue column)"};
  if (w > kMaxGridSide || h > kMaxGridSide)
    return Error{"size too large: " + SizeText(w, h) + ", at most 30x30"};

  const std::vector<BankEntry>& entries = bank.Entries();
  const LetterTrie trie(entries, std::max(w, h) - 1);
  const int needed = (w - 1) + (h - 1);
  if (trie.UsableEntries() < needed) {
    return Error{"bank too small: " + std::to_string(trie.UsableEntries()) + " answers fit a " +
                 SizeText(w, h) + " grid, at least " + std::to_string(needed) + " are needed"};
  }

  const std::vector<std::vector<int>> clashes = ClueClashes(entries);
  std::vector<char> two_letter(entries.size());
  for (std::size_t e = 0; e < entries.size(); ++e) two_letter[e] = entries[e].Letters.size() == 2;
  const RootKeys roots = RootKeysOf(entries);
  std::mt19937 rng(options.Seed);
  int unreadable = 0, below_gates = 0, passed = 0, out_of_steps = 0;
  std::optional<Mirvela> best;
  double best_score = 0;
  for (int attempt = 0; attempt < options.Attempts && passed < std::max(1, options.Candidates);
       ++attempt) {
    Search search(trie, clashes, two_letter, options, rng);
    if (const Outcome outcome = search.Run(); outcome != Outcome::Found) {
      out_of_steps += outcome == Outcome::OutOfSteps;
      continue;
    }
    Mirvela record;
    std::vector<std::string> themes;
    if (!MakeRecord(search.Cells(), options, trie, entries, record, themes)) {
      ++unreadable;
      continue;
    }
    if (!GridGateFaults(MirvelaToLevel(record), roots, options.MaxTwoLetterPercent).empty()) {
      ++below_gates;
      continue;
    }
    ++passed;
    const double score = GridScore(record, themes);
    if (!best || score > best_score) best = std::move(record), best_score = score;
  }
  if (best) return *best;
  std::string message = "no " + SizeText(w, h) + " grid found in " +
                        std::to_string(options.Attempts) + " attempts from " +
                        std::to_string(trie.UsableEntries()) + " answers";
  if (out_of_steps > 0) message += " (" + std::to_string(out_of_steps) + " ran out of steps)";
  if (unreadable > 0)
    message += " (" + std::to_string(unreadable) +
               " filled grids had an answer that a slide along it does not select)";
  if (below_gates > 0)
    message += " (" + std::to_string(below_gates) + " filled grids failed the quality gates)";
  return Error{message + "; more answers of 3 and 4 letters make grids easier to fill"};
}

double GridScore(const Mirvela& grid, const std::vector<std::string>& themes) {
  const int cell_count = grid.HorizontalCareaux * grid.VerticalCareaux;
  std::vector<int> on_answers(std::max(0, cell_count), 0);
  int letters = 0;
  for (const std::string& list : grid.CareauxToUse) {
    for (int cell : ParseCells(list)) {
      if (cell < 0 || cell >= cell_count) continue;
      ++letters;
      ++on_answers[cell];
    }
  }
  const int letter_cells = static_cast<int>(
      std::count_if(on_answers.begin(), on_answers.end(), [](int n) { return n > 0; }));
  const int crossed = static_cast<int>(
      std::count_if(on_answers.begin(), on_answers.end(), [](int n) { return n > 1; }));
  const int inner = std::max(1, (grid.HorizontalCareaux - 1) * (grid.VerticalCareaux - 1));
  const int silent =
      static_cast<int>(std::count(grid.TypeCareau.begin(), grid.TypeCareau.end(), "KK"));
  const double answers = std::max<std::size_t>(1, grid.Answer.size());
  const std::set<std::string> distinct(themes.begin(), themes.end());
  return 3.0 * crossed / std::max(1, letter_cells) - 2.0 * silent / inner +
         0.5 * letters / answers +
         1.0 * static_cast<double>(distinct.size()) / std::min(answers, 10.0);
}

}  // namespace zr::gridgen
