// Building the board of one grid, as the game does at every change of grid: the rules check,
// one cell cloned per code, solution letters, the fill line restored from the progress. And
// the rebuild of the fill line with its save, as after every answer. Grids from 6x6 to 30x30,
// with clue cells on a regular pattern and an answer along every run of letters, across and
// down; the cost per cell should stay flat as the grid grows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "Ratios.h"
#include "board/InstintiateCareaux.h"
#include "data/ArabicLetters.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/text/Utf16.h"
#include "scenes/GameScene.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

// Every third cell of every third row is a clue cell; the runs between them are answers.
Level MakeGrid(int size) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, kKeyboardLetters.size() - 1);
  Level level;
  level.HorizontalCareaux = size;
  level.VerticalCareaux = size;
  std::u16string letters(static_cast<std::size_t>(size * size), u'0');
  for (int cell = 0; cell < size * size; ++cell) {
    const bool clue = (cell / size) % 3 == 2 && (cell % size) % 3 == 2;
    level.TypeCareaux.push_back(clue ? "QNA" : "");
    if (!clue) letters[static_cast<std::size_t>(cell)] = kKeyboardLetters[pick(random)];
  }
  auto add_run = [&](const std::vector<int>& cells) {
    if (cells.size() < 2) return;
    std::string entry;
    std::u16string answer;
    for (int cell : cells) {
      entry += (entry.empty() ? "" : " ") + std::to_string(cell);
      answer += letters[static_cast<std::size_t>(cell)];
    }
    level.CareauxToUse.push_back(entry);
    level.Questions.push_back("?");
    level.Answers.push_back(Utf16ToUtf8(answer));
  };
  for (int line = 0; line < size; ++line)
    for (bool across : {true, false}) {
      std::vector<int> run;
      for (int step = 0; step <= size; ++step) {
        const int cell = across ? line * size + step : step * size + line;
        if (step == size || level.TypeCareaux[static_cast<std::size_t>(cell)] == "QNA") {
          add_run(run);
          run.clear();
        } else {
          run.push_back(cell);
        }
      }
    }
  return level;
}

class BoardBench {
 public:
  explicit BoardBench(int size)
      : Folder(std::filesystem::temp_directory_path() /
               ("zerunda-bench-board-" + std::to_string(size))),
        Engine(Clock, Services{.Prefs = &Prefs}, RuntimeSettings{.DataPath = Folder.string()}) {
    std::filesystem::create_directories(Folder);
    log::SetSink(&Quiet);
    Engine.RegisterScene("Game", [size](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.levels.level = {MakeGrid(size)};
      state.dataSaver.CharactersSaved = {std::string(static_cast<std::size_t>(size * size), '0')};
      state.dataSaver.Points = {0};
      BuildGameScene(scene);
    });
    Engine.LoadScene("Game");
    Frame();
    Demarage* controller = Engine.FindObjectOfType<Demarage>();
    Board = controller->instintiateCareaux;  // hidden with the board panel until a mode starts
    controller->PlayAll();
    Frame();
  }
  ~BoardBench() {
    log::SetSink(nullptr);
    std::filesystem::remove_all(Folder);
  }
  void Frame() {
    Clock.Advance(1.0 / 60.0);
    Engine.RunFrame();
  }

  struct Silent : LogSink {
    void Write(const LogLine&) override {}
  } Quiet;
  std::filesystem::path Folder;
  ManualClock Clock;
  MemoryPreferences Prefs;
  Runtime Engine;
  InstintiateCareaux* Board = nullptr;
};

void BM_BuildBoard(benchmark::State& state) {
  BoardBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.Board->LeaveGrid();
    bench.Board->NewRectTransform();
    bench.Frame();  // the old cells are destroyed, the new ones go live
  }
  const double cells = static_cast<double>(bench.Board->instintiatedCareaux.size());
  state.counters["cells"] = cells;
  state.counters["per_cell"] = benchmark::Counter(
      cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildBoard)->Arg(6)->Arg(11)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_FillLineAndSave(benchmark::State& state) {
  BoardBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.Board->SuccesVoid();
}
BENCHMARK(BM_FillLineAndSave)->Arg(11)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zr

int main(int argc, char** argv) {
  // Per cell, a 30x30 board (900 cells) may cost at most 1.5 times a 6x6 one (36 cells).
  return zr::bench::RunWithGoals(argc, argv,
                                 {{"BM_BuildBoard/30", "BM_BuildBoard/6", 1.5, 36.0 / 900.0}});
}
