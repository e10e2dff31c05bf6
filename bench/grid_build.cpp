// Time to build one 10 x 12 grid from the bundled clue bank. Each iteration uses the
// next seed, so the time is an average over many different grids (seeds that give up
// after all their attempts count with the time they took).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "gridgen/GridBuilder.h"
#include "platform/storage/Files.h"

namespace {

const zr::gridgen::ClueBank& Bank() {
  static const zr::gridgen::ClueBank bank = [] {
    zr::gridgen::ClueBank loaded;
    for (const auto& file : std::filesystem::directory_iterator(ZR_ASSET_DIR "/clues")) {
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
  std::uint32_t seed = 1;
  int failed = 0;
  for (auto _ : state) {
    options.Seed = seed++;
    const zr::Result<zr::Mirvela> grid = zr::gridgen::BuildGrid(Bank(), options);
    if (!grid) ++failed;
    benchmark::DoNotOptimize(grid);
  }
  state.counters["failed"] = benchmark::Counter(failed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BuildOne)->Args({10, 12})->Args({8, 8})->Args({6, 6})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
