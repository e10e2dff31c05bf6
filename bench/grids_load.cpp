// Loading and saving at the size of a long-lived game: 10,000 grids, the bundled ones
// repeated. Reading the grids record as the loader does is set beside simdjson On Demand
// filling the same records and beside simdjson's DOM parse alone; writing the progress
// record is what the board does after every answer.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "Ratios.h"
#include "data/ArabicLetters.h"
#include "data/GridValidator.h"
#include "data/GridsReader.h"
#include "data/RecordJson.h"
#include "platform/storage/Files.h"
#include "platform/text/Utf16.h"
#include "shell/CheckedGrids.h"

namespace zr {
namespace {

constexpr int kGrids = 10000;

// The bundled grids, repeated until there are 10,000 of them.
const Levels& Grids() {
  static const Levels grids = [] {
    Levels levels;
    const Result<std::string> text = ReadWholeFile(ZR_ASSET_DIR "/grids/levels.json");
    const Result<Levels> bundled =
        text ? ReadRecord<Levels>(text.Value()) : Result<Levels>(Error{text.ErrorMessage()});
    if (!bundled || bundled.Value().level.empty()) return levels;
    for (int g = 0; g < kGrids; ++g)
      levels.level.push_back(bundled.Value().level[g % bundled.Value().level.size()]);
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
      line += (cell % 3 == 0 || saver.Points.size() % 2)
                  ? u'0'
                  : kKeyboardLetters[cell % kKeyboardLetters.size()];
    saver.CharactersSaved.push_back(Utf16ToUtf8(line));
    saver.Points.push_back(static_cast<std::int32_t>(random() % 5000));
  }
  return saver;
}

// simdjson On Demand straight into the records, keys matched as the game's reader matches
// them, with no checks beyond the JSON types: the reference for the game's own read.
bool ReadStrings(simdjson::ondemand::value value, auto& list) {
  simdjson::ondemand::array array;
  if (value.get_array().get(array)) return false;
  for (auto item : array) {
    std::string_view text;
    if (item.get_string().get(text)) return false;
    list.push_back(text);
  }
  return true;
}

bool ReadOnDemand(const simdjson::padded_string& text, Levels& out) {
  simdjson::ondemand::parser parser;
  simdjson::ondemand::document document;
  simdjson::ondemand::array grids;
  if (parser.iterate(text).get(document) || document["level"].get_array().get(grids)) return false;
  for (auto grid_value : grids) {
    simdjson::ondemand::object grid;
    if (grid_value.get_object().get(grid)) return false;
    Level& level = out.level.emplace_back();
    for (auto field : grid) {
      std::string_view key;
      if (field.unescaped_key().get(key)) return false;
      std::int64_t number = 0;
      if (key == "HorizontalCareaux" || key == "VerticalCareaux") {
        if (field.value().get_int64().get(number)) return false;
        (key == "HorizontalCareaux" ? level.HorizontalCareaux : level.VerticalCareaux) =
            static_cast<std::int32_t>(number);
      } else if (key == "TypeCareaux") {
        if (!ReadStrings(field.value(), level.TypeCareaux)) return false;
      } else if (key == "CareauxToUse") {
        if (!ReadStrings(field.value(), level.CareauxToUse)) return false;
      } else if (key == "Questions") {
        if (!ReadStrings(field.value(), level.Questions)) return false;
      } else if (key == "Answers") {
        if (!ReadStrings(field.value(), level.Answers)) return false;
      }
    }
  }
  return true;
}

void OnDemandReference(benchmark::State& state) {
  const simdjson::padded_string text(GridsText());
  for (auto _ : state) {
    Levels levels;
    if (!ReadOnDemand(text, levels) || levels.level.size() != kGrids)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(levels);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(OnDemandReference)->Arg(kGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh DOM parser for each read, as the game's JSON documents get.
void DomParseReference(benchmark::State& state) {
  const std::string& text = GridsText();
  for (auto _ : state) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(DomParseReference)->Arg(kGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the loader does with a grids file: read the records and check every grid.
void ReadGrids(benchmark::State& state) {
  const std::string& text = GridsText();
  for (auto _ : state) {
    Result<CheckedLevels> levels = ReadCheckedLevels(text);
    if (!levels || levels.Value().Grids.level.size() != kGrids ||
        !levels.Value().Unplayable.empty())
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(levels);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
// Real time: the read and the checks run on a few threads.
BENCHMARK(ReadGrids)->Arg(kGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

// The grids file's read, from the text in pieces as a file gives them, on 1, 2 and 4 threads.
void ReadGridsInPieces(benchmark::State& state) {
  const std::string& text = GridsText();
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    std::size_t at = 0;
    Result<std::optional<CheckedPlainLevels>> read = ReadCheckedPlainLevels(
        [&](char* into, std::size_t size) -> Result<std::size_t> {
          const std::size_t n = std::min(size, text.size() - at);
          std::memcpy(into, text.data() + at, n);
          at += n;
          return n;
        },
        threads);
    if (!read || !read.Value() || read.Value()->Grids.level.size() != kGrids)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadGridsInPieces)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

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

int main(int argc, char** argv) {
  return zr::bench::RunWithGoals(argc, argv,
                                 {{"ReadGrids/10000", "OnDemandReference/10000", 1.5},
                                  {"ReadGrids/10000", "DomParseReference/10000", 3.0}});
}
