// What a cloud read and write cost beyond the tree itself, with a grids record of the size the
// game ships (about 22 MB): the sparse-list pass every read goes through (a scan when the lists
// are dense, a rewrite when one is sparse), and the embedded database's write, which replaces
// the whole file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/cloud/CloudFile.h"
#include "platform/cloud/CloudLists.h"

namespace {

std::string MakeGrid(int g) {
  std::string out = "{\"HorizontalCareaux\":10,\"VerticalCareaux\":12,\"TypeCareaux\":[";
  for (int c = 0; c < 120; ++c)
    out += std::string(c ? "," : "") + (c == 0 ? "\"QNA\"" : (c % 7 == 0 ? "\"A\"" : "\"\""));
  out += "],\"CareauxToUse\":[";
  for (int k = 0; k < 30; ++k) out += std::string(k ? "," : "") + "\"11 12 13 14 15 16\"";
  out += "],\"Questions\":[";
  for (int k = 0; k < 30; ++k) {
    out += std::string(k ? "," : "") + "\"\xd8\xb9\xd8\xa7\xd8\xb5\xd9\x85\xd8\xa9 " +
           std::to_string(g * 100 + k) + "\"";
  }
  out += "],\"Answers\":[";
  for (int k = 0; k < 30; ++k)
    out += std::string(k ? "," : "") + "\"\xd8\xaa\xd9\x88\xd9\x86\xd8\xb3\"";
  return out + "]}";
}

// 6000 grids as an array, or (sparse) every third one as an object keyed by index.
std::string MakeLevels(bool sparse) {
  std::string out = sparse ? "{\"level\":{" : "{\"level\":[";
  bool first = true;
  for (int g = 0; g < 6000; ++g) {
    if (sparse && g % 3 != 0) continue;
    if (!first) out += ',';
    first = false;
    if (sparse) out += "\"" + std::to_string(g) + "\":";
    out += MakeGrid(g);
  }
  return out + (sparse ? "}}" : "]}");
}

void BM_SparseListsDense(benchmark::State& state) {
  static const std::string levels = MakeLevels(false);
  for (auto _ : state) benchmark::DoNotOptimize(zr::SparseListsAsArrays(levels));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(levels.size()));
}
BENCHMARK(BM_SparseListsDense)->Unit(benchmark::kMillisecond);

void BM_SparseListsSparse(benchmark::State& state) {
  static const std::string levels = MakeLevels(true);
  for (auto _ : state) benchmark::DoNotOptimize(zr::SparseListsAsArrays(levels));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(levels.size()));
}
BENCHMARK(BM_SparseListsSparse)->Unit(benchmark::kMillisecond);

// One uploaded grid into a database that holds the whole series: the file is written whole.
void BM_CloudFileSetOneGrid(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zerunda-bench-cloud";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "cloud.json").string();
  std::filesystem::remove(path);
  auto file = zr::CloudFile::Open(path, "");
  if (!file || !file.Value()->Set({"levels"}, MakeLevels(false)).Ok()) {
    state.SkipWithError("could not set up the database");
    return;
  }
  const std::string grid = MakeGrid(12);
  for (auto _ : state) benchmark::DoNotOptimize(file.Value()->Set({"levels", "level", "12"}, grid));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CloudFileSetOneGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
