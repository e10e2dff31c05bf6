// Time to build one grid that passes the quality gates, from the bundled clue bank. Each
// run builds the same 50 seeds, so the time is an average over 50 different grids
// (seeds that give up count with the time they took); "failed" is the share of seeds
// that gave no grid.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "gridgen/GridBuilder.h"
#include "platform/storage/Files.h"

namespace {

constexpr int kSeeds = 50;

const zr::gridgen::ClueBank& Bank() {
  static const zr::gridgen::ClueBank bank = [] {
    zr::gridgen::ClueBank loaded;
    for (const auto& file : std::filesystem::directory_iterator(ZR_ASSET_DIR "/clues")) {
      if (file.path().extension() != ".tsv") continue;
      const zr::Result<std::string> text = zr::ReadWholeFile(file.path().string());
      if (text) (void)loaded.AddTsv(text.Value(), file.path().filename().string());
    }
    return loaded;
  }();
  return bank;
}

void BuildOne(benchmark::State& state) {
  zr::gridgen::BuildOptions options;
  options.Width = static_cast<int>(state.range(0));
  options.Height = static_cast<int>(state.range(1));
  std::uint32_t seed = 0;
  int failed = 0, built = 0;
  for (auto _ : state) {
    options.Seed = 1 + seed++ % kSeeds;
    const zr::Result<zr::Mirvela> grid = zr::gridgen::BuildGrid(Bank(), options);
    if (!grid) ++failed;
    ++built;
    benchmark::DoNotOptimize(grid);
  }
  state.counters["failed_percent"] = 100.0 * failed / std::max(1, built);
}
BENCHMARK(BuildOne)
    ->Args({10, 12})
    ->Args({12, 12})
    ->Args({8, 8})
    ->Args({6, 6})
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
