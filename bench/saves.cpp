// Saving the progress record of 10,000 grids as the game does after every answer (the JSON
// made, then the file replaced atomically), beside a plain write and fsync of the same bytes
// over the same file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "Ratios.h"
#include "data/RecordJson.h"
#include "platform/storage/Files.h"

namespace zr {
namespace {

constexpr int kGrids = 10000;

// Half the grids under way, with the letters of a 10x12 grid.
DataSaver Progress() {
  std::mt19937 random(11);
  DataSaver saver;
  for (int g = 0; g < kGrids; ++g) {
    std::string line;
    for (int cell = 0; cell < 120; ++cell)
      line += (cell % 3 == 0 || g % 2) ? "0" : "\xd8\xa8";  // "ب"
    saver.CharactersSaved.push_back(g % 4 == 3 ? std::string() : line);
    saver.Points.push_back(static_cast<std::int32_t>(random() % 5000));
  }
  return saver;
}

struct Folder {
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zerunda-bench-save-XXXXXX").string();
    Path = ::mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(Path); }
  std::string Path;
};

void SaveProgress(benchmark::State& state) {
  const Folder folder;
  const DataSaver saver = Progress();
  const std::string path = folder.Path + "/DataSaveddd.json";
  for (auto _ : state)
    if (!ReplaceFile(path, WriteRecord(saver))) state.SkipWithError("save failed");
}
BENCHMARK(SaveProgress)->Arg(kGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

// The JSON text alone, to tell the serialiser's share from the file system's.
void SerialiseProgress(benchmark::State& state) {
  const DataSaver saver = Progress();
  for (auto _ : state) benchmark::DoNotOptimize(WriteRecord(saver));
}
BENCHMARK(SerialiseProgress)->Arg(kGrids)->Unit(benchmark::kMillisecond);

void PlainWriteReference(benchmark::State& state) {
  const Folder folder;
  const std::string text = WriteRecord(Progress());
  const std::string path = folder.Path + "/DataSaveddd.json";
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written =
        fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written) state.SkipWithError("write failed");
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(PlainWriteReference)->Arg(kGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zr

int main(int argc, char** argv) {
  return zr::bench::RunWithGoals(argc, argv,
                                 {{"SaveProgress/10000", "PlainWriteReference/10000", 1.5}});
}
