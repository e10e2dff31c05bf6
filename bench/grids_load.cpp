// Loading and saving at the size of a long-lived game: 10,000 grids of 10x12 cells.
// Reading the grids record is set beside simdjson's own parse of the same bytes, so the
// cost of building the records shows; writing the progress record is what the board
// does after every answer.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <random>

#include "data/ArabicLetters.h"
#include "data/GridValidator.h"
#include "data/RecordJson.h"
#include "platform/text/Utf16.h"

namespace zr {
namespace {

constexpr int kGrids = 10000;
constexpr int kWidth = 10;
constexpr int kHeight = 12;

// Clue cells at columns 0 and 5 and along row 6; every run of letters between them is an
// answer, across and down, with letters drawn from the keyboard so crossings agree.
Level MakeGrid(std::mt19937& random) {
  Level level;
  level.HorizontalCareaux = kWidth;
  level.VerticalCareaux = kHeight;
  std::u16string letters(kWidth * kHeight, u'0');
  std::uniform_int_distribution<std::size_t> pick(0, kKeyboardLetters.size() - 1);
  for (int cell = 0; cell < kWidth * kHeight; ++cell) {
    const int row = cell / kWidth, column = cell % kWidth;
    const bool clue = column == 0 || column == 5 || row == 6;
    level.TypeCareaux.push_back(clue ? (row % 2 ? "QNA" : "QNB") : "");
    if (!clue) letters[cell] = kKeyboardLetters[pick(random)];
  }
  auto add_run = [&](std::vector<int> cells) {
    std::string entry;
    std::u16string answer;
    for (int cell : cells) {
      entry += (entry.empty() ? "" : " ") + std::to_string(cell);
      answer += letters[cell];
    }
    level.CareauxToUse.push_back(entry);
    level.Answers.push_back(Utf16ToUtf8(answer));
    level.Questions.push_back("سؤال عن كلمة من " + std::to_string(cells.size()) + " حروف في الشبكة");
  };
  for (int row = 0; row < kHeight; ++row) {
    if (row == 6) continue;
    for (int start : {1, 6}) add_run({row * kWidth + start, row * kWidth + start + 1, row * kWidth + start + 2, row * kWidth + start + 3});
  }
  for (int column = 1; column < kWidth; ++column) {
    if (column == 5) continue;
    for (auto [first, last] : {std::pair{0, 5}, std::pair{7, 11}}) {
      std::vector<int> cells;
      for (int row = first; row <= last; ++row) cells.push_back(row * kWidth + column);
      add_run(cells);
    }
  }
  return level;
}

const Levels& Grids() {
  static const Levels grids = [] {
    std::mt19937 random(7);
    Levels levels;
    for (int g = 0; g < kGrids; ++g) levels.level.push_back(MakeGrid(random));
    return levels;
  }();
  return grids;
}

const std::string& GridsText() {
  static const std::string text = WriteRecord(Grids());
  return text;
}

// Half the grids under way: solved letters kept, the rest "0".
DataSaver Progress() {
  std::mt19937 random(11);
  DataSaver saver;
  for (const Level& level : Grids().level) {
    std::u16string line;
    for (std::size_t cell = 0; cell < level.TypeCareaux.size(); ++cell)
      line += (cell % 3 == 0 || saver.Points.size() % 2) ? u'0' : kKeyboardLetters[cell % kKeyboardLetters.size()];
    saver.CharactersSaved.push_back(Utf16ToUtf8(line));
    saver.Points.push_back(static_cast<std::int32_t>(random() % 5000));
  }
  return saver;
}

void BM_SimdjsonParseOnly(benchmark::State& state) {
  const std::string& text = GridsText();
  for (auto _ : state) {
    simdjson::dom::parser parser;  // a fresh parser, as each read of a record gets
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SimdjsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_SimdjsonParseReusedParser(benchmark::State& state) {
  const std::string& text = GridsText();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SimdjsonParseReusedParser)->Unit(benchmark::kMillisecond);

void BM_ReadLevels(benchmark::State& state) {
  const std::string& text = GridsText();
  for (auto _ : state) {
    Result<Levels> levels = ReadRecord<Levels>(text);
    if (!levels || levels.Value().level.size() != kGrids) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(levels);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadLevels)->Unit(benchmark::kMillisecond);

void BM_WriteLevels(benchmark::State& state) {
  const Levels& grids = Grids();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteRecord(grids);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteLevels)->Unit(benchmark::kMillisecond);

void BM_ValidateLevels(benchmark::State& state) {
  const Levels& grids = Grids();
  for (auto _ : state) {
    std::vector<GridFault> faults = ValidateLevels(grids);
    if (!faults.empty()) state.SkipWithError(faults[0].Text.c_str());
    benchmark::DoNotOptimize(faults);
  }
}
BENCHMARK(BM_ValidateLevels)->Unit(benchmark::kMillisecond);

void BM_WriteProgress(benchmark::State& state) {
  const DataSaver saver = Progress();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteRecord(saver);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteProgress)->Unit(benchmark::kMillisecond);

void BM_ReadProgress(benchmark::State& state) {
  const std::string text = WriteRecord(Progress());
  for (auto _ : state) {
    Result<DataSaver> saver = ReadRecord<DataSaver>(text);
    if (!saver) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(saver);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadProgress)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();
