// The cloud tree with a grids record of the size the game ships (about 22 MB): storing it,
// reading it whole (what the startup loader asks for) and reading one grid (the loader's check
// for a newer grid), the first time and again. And the embedded cloud's file as the game seeds
// it, read back into a tree at every start.

#include <benchmark/benchmark.h>

#include <string>

#include "Ratios.h"
#include "platform/cloud/JsonTree.h"
#include "platform/storage/Files.h"

namespace {

// Each grid carries the same 10 by 12 cells, 30 entries, 30 questions and 30 answers, so the text
// grows in step with the grid count. Commas go before all items but the first, which keeps the
// arrays valid JSON.
std::string MakeLevels(int grids) {
  std::string out = "{\"level\":[";
  for (int g = 0; g < grids; ++g) {
    if (g > 0) out += ',';
    out += "{\"HorizontalCareaux\":10,\"VerticalCareaux\":12,\"TypeCareaux\":[";
    for (int c = 0; c < 120; ++c) {
      if (c > 0) out += ',';
      // Cell 0 is a "QNA" cell, the 17 multiples of 7 from 7 to 119 hold "A", and the other 102
      // are empty strings.
      out += c == 0 ? "\"QNA\"" : (c % 7 == 0 ? "\"A\"" : "\"\"");
    }
    out += "],\"CareauxToUse\":[";
    for (int k = 0; k < 30; ++k) {
      if (k > 0) out += ',';
      out += "\"11 12 13 14 15 16\"";
    }
    out += "],\"Questions\":[";
    for (int k = 0; k < 30; ++k) {
      if (k > 0) out += ',';
      out += "\"\xd8\xb9\xd8\xa7\xd8\xb5\xd9\x85\xd8\xa9 \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9 ";
      // The number makes each question unique, since k stays below 100: grid 2, entry 5 gives 205.
      out += std::to_string(g * 100 + k);
      out += '"';
    }
    out += "],\"Answers\":[";
    for (int k = 0; k < 30; ++k) {
      if (k > 0) out += ',';
      out += "\"\xd8\xaa\xd9\x88\xd9\x86\xd8\xb3\"";
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

const std::string& Levels() {
  // Built on the first call and then shared, so the benchmarks all work on the same text.
  static const std::string levels = MakeLevels(6000);
  return levels;
}

void BM_SetLevels(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh tree per iteration, so each write goes into an empty one.
    zr::JsonTree tree;
    benchmark::DoNotOptimize(tree.Set({"levels"}, Levels()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Levels().size()));
}
BENCHMARK(BM_SetLevels)->Unit(benchmark::kMillisecond);

void BM_GetLevels(benchmark::State& state) {
  zr::JsonTree tree;
  // Storing happens before the loop and stays out of the timing. After SkipWithError the loop runs
  // no iterations.
  if (!tree.Set({"levels"}, Levels())) state.SkipWithError("set failed");
  for (auto _ : state) benchmark::DoNotOptimize(tree.Get({"levels"}));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Levels().size()));
}
BENCHMARK(BM_GetLevels)->Unit(benchmark::kMillisecond);

void BM_GetOneGrid(benchmark::State& state) {
  zr::JsonTree tree;
  if (!tree.Set({"levels"}, Levels())) state.SkipWithError("set failed");
  // Grids are numbered from 0, so 5999 is the last of the 6000.
  for (auto _ : state) benchmark::DoNotOptimize(tree.Get({"levels", "level", "5999"}));
}
BENCHMARK(BM_GetOneGrid)->Unit(benchmark::kMicrosecond);

// The first read into a freshly stored record: the loader's check for a grid past the last.
void BM_FirstGetOneGrid(benchmark::State& state) {
  zr::JsonTree stored;
  if (!stored.Set({"levels"}, Levels())) state.SkipWithError("set failed");
  for (auto _ : state) {
    state.PauseTiming();
    zr::JsonTree tree = stored;
    state.ResumeTiming();
    benchmark::DoNotOptimize(tree.Get({"levels", "level", "6000"}));
  }
}
BENCHMARK(BM_FirstGetOneGrid)->Unit(benchmark::kMillisecond);

// The authoring upload: one new grid written under a stored grids record.
void BM_SetOneGridUnderLevels(benchmark::State& state) {
  for (auto _ : state) {
    // The write below changes the tree, so each iteration needs a new one, filled with the clock
    // stopped.
    state.PauseTiming();
    zr::JsonTree tree;
    if (!tree.Set({"levels"}, Levels())) state.SkipWithError("set failed");
    state.ResumeTiming();
    // The stored grids end at 5999, so 6000 names a new grid and replaces none.
    benchmark::DoNotOptimize(tree.Set({"levels", "level", "6000"}, R"({"HorizontalCareaux":2})"));
  }
}
BENCHMARK(BM_SetOneGridUnderLevels)->Unit(benchmark::kMillisecond);

// The embedded cloud's file of a first start: the bundled grids as its "levels".
const std::string& SeededCloudFile() {
  static const std::string file = [] {
    zr::Result<std::string> grids = zr::ReadWholeFile(ZR_ASSET_DIR "/grids/levels.json");
    zr::JsonTree tree;
    if (!grids || !tree.Set({"levels"}, grids.Value())) return std::string();
    return tree.ToJson();
  }();
  return file;
}

void BM_FromJsonSeededCloud(benchmark::State& state) {
  if (SeededCloudFile().empty()) return state.SkipWithError("the bundled grids cannot be read");
  for (auto _ : state) benchmark::DoNotOptimize(zr::JsonTree::FromJson(SeededCloudFile()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SeededCloudFile().size()));
}
BENCHMARK(BM_FromJsonSeededCloud)->Unit(benchmark::kMillisecond);

}  // namespace

// Reading one grid never costs more than reading the whole record.
int main(int argc, char** argv) {
  return zr::bench::RunWithGoals(
      argc, argv,
      {{"BM_FirstGetOneGrid", "BM_GetLevels", 1.0}, {"BM_GetOneGrid", "BM_GetLevels", 1.0}});
}
