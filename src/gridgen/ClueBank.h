#pragma once
// The answers and clues that grids are built from. A bank file is tab-separated text,
// one entry a line: answer, clue, optional difficulty 1..3, optional root; lines
// starting with '#' and blank lines are skipped. The root (or family) key groups words
// that must not meet in a grid: طبخ and طباخ both have the key طبخ (hamza seats and
// ى/ي are not told apart in keys). Answers are 2 to 9 keyboard letters, with single spaces
// allowed between words; a line that breaks a rule is reported and left out, the rest
// of the file still counts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr::gridgen {

struct BankEntry {
  std::string Answer;  // as written, spaces included
  std::string Clue;
  int Difficulty = 1;      // 1 easy .. 3 hard; 1 when the column is absent
  std::u16string Letters;  // the answer without spaces, one code unit per cell
  std::u16string Root;     // the root or family key; the letters when the column is absent
  std::string Theme;       // the bank file's name without folder and extension
  std::string Source;      // "FILE:LINE", for messages
};

// A root as keys compare it: the hamza without its seat, ى as ي.
std::u16string RootKey(std::u16string root);

inline constexpr int kMinAnswerLetters = 2;
inline constexpr int kMaxAnswerLetters = 9;

class ClueBank {
 public:
  // Adds the entries of one bank file. Returns one message per rejected line,
  // "SOURCE:LINE: WHAT". An answer already in the bank (same letters) is rejected too,
  // so that a grid can never hold two entries that the board cannot tell apart.
  std::vector<std::string> AddTsv(std::string_view text, std::string_view source);

  // Leaves out every entry whose letters are in `letters` (answers used elsewhere).
  void Exclude(const std::vector<std::u16string>& letters);
  // Leaves out every entry harder than `difficulty`.
  void KeepUpToDifficulty(int difficulty);

  const std::vector<BankEntry>& Entries() const { return List; }

 private:
  std::vector<BankEntry> List;
};

}  // namespace zr::gridgen
