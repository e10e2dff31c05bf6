// build --size WxH [--seed N] [--bank FILE...]: one grid from the clue banks (the bundled
// ones when no --bank is given), printed as an authoring grid. Extra options for building
// a series:
//   --exclude FILE    leave out the answers of the grids in FILE (levels, level or mirvela);
//   --difficulty MAX  use only clues of difficulty 1..MAX;
//   --number N        the grid's Number in the authoring record.

#include <charconv>
#include <iostream>

#include "Banks.h"
#include "Commands.h"
#include "GridFiles.h"
#include "data/RecordJson.h"
#include "gridgen/GridBuilder.h"
#include "platform/text/Utf16.h"

namespace zr::grids {
namespace {

// Accepts text only if all of it is a number from low to high, both included. On failure out keeps
// its value, so a default set by the caller survives.
bool ParseNumber(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& out) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return false;
  out = value;
  return true;
}

// Splits at the first x: "10x12" gives 10 and 12, while "10x12x3" fails because "12x3" is not a
// number. Width and height are set only when both halves pass.
bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  std::int64_t w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), 1, 1000, w) || !ParseNumber(text.substr(x + 1), 1, 1000, h))
    return false;
  width = static_cast<int>(w), height = static_cast<int>(h);
  return true;
}

// Appends the letters of each answer as UTF-16 units without spaces, so "ab cd" is added as
// "abcd". It never clears the list, which lets AnswersIn call it once per level.
void AddAnswers(const TextList& answers, std::vector<std::u16string>& letters) {
  for (std::string_view answer : answers) {
    std::u16string units = Utf8ToUtf16(answer);
    std::erase(units, u' ');
    letters.push_back(std::move(units));
  }
}

// The answers of every grid in the file.
Result<std::vector<std::u16string>> AnswersIn(const std::string& path) {
  // The kind is left to be told from the content. The three kinds that hold grids keep their
  // answers in different places, hence one branch each; progress is refused.
  Result<AnyRecord> record = LoadRecordFile(path, std::nullopt);
  if (!record) return Error{record.ErrorMessage()};
  std::vector<std::u16string> letters;
  if (const auto* levels = std::get_if<Levels>(&record.Value())) {
    for (const Level& level : levels->level) AddAnswers(level.Answers, letters);
  } else if (const auto* level = std::get_if<Level>(&record.Value())) {
    AddAnswers(level->Answers, letters);
  } else if (const auto* mirvela = std::get_if<Mirvela>(&record.Value())) {
    AddAnswers(mirvela->Answer, letters);
  } else {
    return Error{"holds progress, not grids"};
  }
  return letters;
}

}  // namespace

// Checks the whole command line before it reads a bank, then narrows the bank and builds from what
// is left. Only the finished grid goes to standard output, so a failed run leaves that stream
// empty.
int RunBuild(const Args& args) {
  gridgen::BuildOptions options;
  std::vector<std::string> banks, excludes;
  bool have_size = false;
  // 3 is the top of the range --difficulty accepts, so it serves as the value when the option is
  // absent.
  std::int64_t difficulty = 3, number = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    // The name is checked before the value, so a mistyped last argument is reported as unknown and
    // not as lacking a value.
    if (arg != "--size" && arg != "--seed" && arg != "--bank" && arg != "--exclude" &&
        arg != "--difficulty" && arg != "--number")
      return BadArgs("build", "unknown argument '" + std::string(arg) + "'");
    if (!has_value) return BadArgs("build", std::string(arg) + " needs a value");
    const std::string_view value = args[++i];
    std::int64_t parsed = 0;
    if (arg == "--size") {
      if (!ParseSize(value, options.Width, options.Height))
        return BadArgs("build", "--size takes WxH, e.g. 10x12, not '" + std::string(value) + "'");
      have_size = true;
    } else if (arg == "--seed") {
      // Parsed in 64 bits because the upper limit, 4294967295, does not fit a signed 32-bit
      // number. The range check makes the cast below exact.
      if (!ParseNumber(value, 0, UINT32_MAX, parsed))
        return BadArgs("build", "--seed takes a number from 0 to 4294967295");
      options.Seed = static_cast<std::uint32_t>(parsed);
    } else if (arg == "--bank") {
      banks.emplace_back(value);
    } else if (arg == "--exclude") {
      excludes.emplace_back(value);
    } else if (arg == "--difficulty") {
      if (!ParseNumber(value, 1, 3, difficulty))
        return BadArgs("build", "--difficulty takes 1, 2 or 3");
    } else if (!ParseNumber(value, INT32_MIN, INT32_MAX, number)) {
      // Only --number gets this far, and its value was already stored by the condition when it was
      // valid.
      return BadArgs("build", "--number takes a 32-bit number");
    }
  }
  if (!have_size) return BadArgs("build", "--size WxH is required");
  if (banks.empty()) banks = BundledBankFiles();

  Result<gridgen::ClueBank> loaded = LoadBanks(banks);
  if (!loaded) {
    std::cerr << "zerunda-grids: " << loaded.ErrorMessage() << "\n";
    return kExitFaults;
  }
  // A reference, so the two calls that narrow the bank change the loaded one in place. Both have
  // to come before BuildGrid.
  gridgen::ClueBank& bank = loaded.Value();
  std::vector<std::u16string> used;
  // Answers from every --exclude file are gathered first and removed in one call. A file that
  // cannot be read stops the build, so its answers are not silently allowed back in.
  for (const std::string& path : excludes) {
    Result<std::vector<std::u16string>> answers = AnswersIn(path);
    if (!answers) {
      std::cerr << path << ": " << answers.ErrorMessage() << "\n";
      return kExitFaults;
    }
    used.insert(used.end(), answers.Value().begin(), answers.Value().end());
  }
  bank.Exclude(used);
  bank.KeepUpToDifficulty(static_cast<int>(difficulty));

  Result<Mirvela> grid = gridgen::BuildGrid(bank, options);
  if (!grid) {
    std::cerr << "zerunda-grids: build: " << grid.ErrorMessage() << "\n";
    return kExitFaults;
  }
  // The number plays no part in building and is written into the finished record. Its range was
  // checked when it was parsed, so the cast loses nothing.
  grid.Value().Number = static_cast<std::int32_t>(number);
  std::cout << WriteRecord(grid.Value()) << "\n";
  return kExitOk;
}

}  // namespace zr::grids
