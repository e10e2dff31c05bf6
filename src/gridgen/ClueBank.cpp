#include "gridgen/ClueBank.h"

#include <algorithm>
#include <unordered_set>

#include "data/ArabicLetters.h"
#include "platform/text/Utf16.h"

namespace zr::gridgen {
namespace {

// Dropping '\r' lets files with CRLF line ends read the same. Tabs stay, so an empty last column
// still counts as a field.
std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

// Empty fields are kept so that columns hold their positions: "a", tab, tab, "b" gives three
// fields. The views point into the caller's text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Empty when the answer is fine, else what is wrong with it.
std::string CheckAnswer(std::string_view answer, const std::u16string& letters) {
  // Must come first: front() and back() below need a non-empty answer.
  if (answer.empty()) return "empty answer";
  if (!IsValidUtf8(answer)) return "answer is not valid UTF-8";
  if (answer.front() == ' ' || answer.back() == ' ' || answer.find("  ") != std::string_view::npos)
    return "answer may only have single spaces between words";
  const std::u16string with_spaces = Utf8ToUtf16(answer);
  for (char16_t unit : with_spaces) {
    if (unit != u' ' && !IsKeyboardLetter(unit))
      return "answer has a character that is not on the keyboard";
  }
  // Spaces are not counted, so two words of 3 and 4 letters make 7.
  const int count = static_cast<int>(letters.size());
  if (count < kMinAnswerLetters || count > kMaxAnswerLetters)
    return "answer has " + std::to_string(count) + " letters, not 2 to 9";
  return {};
}

// "assets/clues/food.tsv" -> "food".
std::string ThemeOf(std::string_view source) {
  if (const std::size_t slash = source.find_last_of('/'); slash != std::string_view::npos)
    source.remove_prefix(slash + 1);
  // Cuts at the first dot, so "food.extra.tsv" gives "food" as well.
  if (const std::size_t dot = source.find('.'); dot != std::string_view::npos)
    source = source.substr(0, dot);
  return std::string(source);
}

}  // namespace

// Roots are compared without the seat of the hamza and with ى as ي, so that أكل and
// ءكل, or رمى and رمي, are one root however the author wrote it.
std::u16string RootKey(std::u16string root) {
  for (char16_t& unit : root) {
    if (unit == u'\u0623' || unit == u'\u0625' || unit == u'\u0622' || unit == u'\u0624' ||
        unit == u'\u0626')
      unit = u'\u0621';
    if (unit == u'\u0649') unit = u'\u064A';
  }
  return root;
}

std::vector<std::string> ClueBank::AddTsv(std::string_view text, std::string_view source) {
  std::vector<std::string> problems;
  std::unordered_set<std::u16string> known;
  // Seeded from the whole list, so duplicates are caught across files as well as within this one.
  for (const BankEntry& entry : List) known.insert(entry.Letters);

  int line_number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a final newline, end is the text's size, and start then steps past it, which ends
    // the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = TrimLineEnd(text.substr(start, end - start));
    start = end + 1;
    // Counted before the skip below, so reported numbers match the file.
    ++line_number;
    if (line.empty() || line.front() == '#') continue;

    const std::string where = std::string(source) + ":" + std::to_string(line_number);
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() < 2 || fields.size() > 4) {
      problems.push_back(where + ": expected answer<TAB>clue<TAB>difficulty<TAB>root");
      continue;
    }
    BankEntry entry;
    entry.Answer = std::string(fields[0]);
    entry.Clue = std::string(fields[1]);
    entry.Source = where;
    entry.Theme = ThemeOf(source);
    std::u16string letters = Utf8ToUtf16(entry.Answer);
    std::erase(letters, u' ');
    entry.Letters = std::move(letters);

    if (std::string problem = CheckAnswer(entry.Answer, entry.Letters); !problem.empty()) {
      problems.push_back(where + ": " + problem);
      continue;
    }
    if (entry.Clue.empty() || !IsValidUtf8(entry.Clue)) {
      problems.push_back(where + ": the clue is empty or not valid UTF-8");
      continue;
    }
    if (fields.size() >= 3 && !fields[2].empty()) {
      if (fields[2] != "1" && fields[2] != "2" && fields[2] != "3") {
        problems.push_back(where + ": difficulty must be 1, 2 or 3");
        continue;
      }
      entry.Difficulty = fields[2][0] - '0';
    }
    // Folds a copy; Letters keeps its own spelling for the grid.
    entry.Root = RootKey(entry.Letters);
    if (fields.size() == 4 && !fields[3].empty()) {
      if (!IsValidUtf8(fields[3]) || fields[3].find(' ') != std::string_view::npos) {
        problems.push_back(where + ": the root is one word of keyboard letters");
        continue;
      }
      entry.Root = RootKey(Utf8ToUtf16(fields[3]));
      // Checks the folded key, so a hamza on a seat is judged as the bare hamza.
      if (!std::all_of(entry.Root.begin(), entry.Root.end(), IsKeyboardLetter)) {
        problems.push_back(where + ": the root is one word of keyboard letters");
        continue;
      }
    }
    // Comes after the other checks, so a rejected line does not claim its letters and a later
    // valid line with the same answer is accepted.
    if (!known.insert(entry.Letters).second) {
      problems.push_back(where + ": answer \"" + entry.Answer + "\" is already in the bank");
      continue;
    }
    List.push_back(std::move(entry));
  }
  return problems;
}

void ClueBank::Exclude(const std::vector<std::u16string>& letters) {
  const std::unordered_set<std::u16string> used(letters.begin(), letters.end());
  std::erase_if(List, [&](const BankEntry& entry) { return used.contains(entry.Letters); });
}

void ClueBank::KeepUpToDifficulty(int difficulty) {
  // The limit itself stays: 2 keeps difficulties 1 and 2.
  std::erase_if(List, [&](const BankEntry& entry) { return entry.Difficulty > difficulty; });
}

}  // namespace zr::gridgen
