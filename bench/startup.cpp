// The game as a process, beside a bare SDL program (bench_bare_sdl: offscreen video driver,
// a renderer, one frame):
// - loading the program alone (`zerunda --help`: its shared libraries, no work);
// - start to the menu, headless, with the bundled grids and with a 10,000-grid file;
// - the peak memory of the latter against the size of its grids file;
// - the CPU a window takes while its screen stays still (the offscreen driver stands in for
//   the desktop's: the loop is the window's, with a real clock).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ratios.h"
#include "data/RecordJson.h"
#include "platform/storage/Files.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace zr {
namespace {

namespace fs = std::filesystem;

// The goals in main spell this number out in a benchmark name, so change both together.
constexpr int kGrids = 10000;
constexpr const char* kToMenu =
    "until-clickable Persistent.Passe 20\nclick Persistent.Passe\nuntil-clickable Demarage.PlayAll "
    "20\n";

// Found through the running binary, so the sibling programs are located whatever the working
// directory is.
fs::path ProgramFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// A Status of -1 means the process was not started or could not be waited for.
struct Exit {
  int Status = -1;
  long PeakKilobytes = 0;
};

// Starts args[0] as a path, without a PATH search, and returns its pid, or -1 on failure. The
// pointer arrays borrow the strings' memory, so args and env_text must outlive the posix_spawn
// call.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {}) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The extra variables come before the inherited ones, so a lookup that takes the first match, as
  // glibc's getenv does, sees them even when the caller's environment has the same name.
  std::vector<std::string> env_text(extra_env);
  for (char** item = environ; *item; ++item) env_text.emplace_back(*item);
  std::vector<char*> envp;
  // Pointers are taken only once env_text is complete: growing the vector could move the strings
  // and leave earlier pointers dangling.
  for (std::string& item : env_text) envp.push_back(item.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave pid unspecified on failure, hence the reset
  // to -1, which Wait accepts.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

Exit Wait(pid_t pid) {
  Exit exit;
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and gives the usage of that child alone, whereas RUSAGE_CHILDREN would
  // report the largest peak of all children waited for so far.
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    // A signal death is folded into the shell's convention: SIGTERM, 15, gives 143, which cannot
    // be mistaken for success.
    exit.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Linux gives ru_maxrss in kilobytes.
    exit.PeakKilobytes = usage.ru_maxrss;
  }
  return exit;
}

Exit Run(const std::vector<std::string>& args) {
  return Wait(Spawn(args));
}

// Writes the grids file and the progress file of a data folder played once.
bool WriteDataFolder(const std::string& folder, int grids) {
  const Result<std::string> text = ReadWholeFile(ZR_ASSET_DIR "/grids/levels.json");
  const Result<Levels> bundled =
      text ? ReadRecord<Levels>(text.Value()) : Result<Levels>(Error{text.ErrorMessage()});
  if (!bundled || bundled.Value().level.empty()) return false;
  Levels levels;
  DataSaver progress;
  for (int g = 0; g < grids; ++g) {
    levels.level.push_back(bundled.Value().level[g % bundled.Value().level.size()]);
    progress.CharactersSaved.emplace_back();
    progress.Points.push_back(0);
  }
  return ReplaceFile(folder + "/mirvelaDadasa.json", WriteRecord(levels)) &&
         ReplaceFile(folder + "/DataSaveddd.json", WriteRecord(progress)) &&
         ReplaceFile(folder + "/menu.zs", kToMenu);
}

// A data folder that has been played once: grids file and progress file in place.
class DataFolderOf {
 public:
  explicit DataFolderOf(int grids) {
    std::string pattern = (fs::temp_directory_path() / "zerunda-bench-start-XXXXXX").string();
    Folder = ::mkdtemp(pattern.data());
    // Written by a child process: a spawned program's peak memory counts the spawner's memory
    // at the spawn, and the 10,000 grids built here would stay in this process's heap.
    const pid_t writer = ::fork();
    if (writer == 0) ::_exit(WriteDataFolder(Folder, grids) ? 0 : 1);
    int status = -1;
    Ready = writer > 0 && ::waitpid(writer, &status, 0) == writer && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0;
    std::error_code error;
    if (Ready) GridsBytes = fs::file_size(Folder + "/mirvelaDadasa.json", error);
  }
  ~DataFolderOf() { fs::remove_all(Folder); }

  std::vector<std::string> Headless() const {
    return {(ProgramFolder() / "zerunda").string(),
            "--headless",
            "--offline",
            "--data-dir",
            Folder,
            "--script",
            Folder + "/menu.zs"};
  }

  std::string Folder;
  std::size_t GridsBytes = 0;
  bool Ready = false;
};

void BareSdl(benchmark::State& state) {
  const std::string program = (ProgramFolder() / "bench_bare_sdl").string();
  for (auto _ : state)
    if (Run({program}).Status != 0) state.SkipWithError("bench_bare_sdl failed");
}
BENCHMARK(BareSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The game's own start-up cost before any work, started in turn with the bare program so that
// both see the same load; the time is of the pair.
void ProgramLoad(benchmark::State& state) {
  const std::string game = (ProgramFolder() / "zerunda").string();
  const std::string bare = (ProgramFolder() / "bench_bare_sdl").string();
  std::chrono::duration<double> game_time{0}, bare_time{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (Run({game, "--help"}).Status != 0) return state.SkipWithError("zerunda --help failed");
    const auto middle = std::chrono::steady_clock::now();
    if (Run({bare}).Status != 0) return state.SkipWithError("bench_bare_sdl failed");
    game_time += middle - start;
    bare_time += std::chrono::steady_clock::now() - middle;
  }
  bench::ReportFigure("program load (zerunda --help) / bare SDL program",
                      game_time.count() / bare_time.count(), 0);
}
BENCHMARK(ProgramLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void StartToMenu(benchmark::State& state) {
  const DataFolderOf data(static_cast<int>(state.range(0)));
  if (!data.Ready) return state.SkipWithError("the data folder cannot be made");
  // The largest peak over all iterations is kept, not the last or the mean.
  long peak = 0;
  for (auto _ : state) {
    const Exit exit = Run(data.Headless());
    if (exit.Status != 0) return state.SkipWithError("zerunda did not reach the menu");
    peak = std::max(peak, exit.PeakKilobytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["grids_MB"] = static_cast<double>(data.GridsBytes) / (1024 * 1024);
  // Only the large file gives a meaningful ratio. Kilobytes become bytes first: a peak of 61440 KB
  // over a file of 31457280 bytes gives 2.0.
  if (state.range(0) == kGrids)
    bench::ReportFigure("peak memory at the menu / grids file (10000 grids)",
                        static_cast<double>(peak) * 1024 / static_cast<double>(data.GridsBytes),
                        3.0);
}
// Real time is measured because the work happens in a child process; this process's own CPU time
// would show almost none of it.
BENCHMARK(StartToMenu)
    ->Arg(16)
    ->Arg(kGrids)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// CPU seconds of a process so far, from /proc.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the command name in parentheses, which may itself hold spaces or
  // parentheses, so fields are counted from the last closing one.
  const std::size_t close = text.rfind(')');
  // No text, as when the process has already gone, counts as zero seconds.
  if (close == std::string::npos) return 0;
  // Skipping the parenthesis and the space after it puts the stream at field 3.
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  // Drops fields 3 to 13; the next two, 14 and 15, are user and system time in clock ticks.
  for (int field = 3; field < 14; ++field) fields >> skip;
  double user = 0, system = 0;
  fields >> user >> system;
  // With 100 ticks a second, 12 user and 3 system ticks make 0.15 seconds.
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The window on its menu, left alone: the share of one core it takes over a few seconds.
void IdleWindow(benchmark::State& state) {
  const DataFolderOf data(16);
  if (!data.Ready) return state.SkipWithError("the data folder cannot be made");
  for (auto _ : state) {
    const pid_t pid =
        Spawn({(ProgramFolder() / "zerunda").string(), "--offline", "--data-dir", data.Folder},
              {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    if (pid <= 0) return state.SkipWithError("zerunda cannot be started");
    std::this_thread::sleep_for(std::chrono::seconds(2));  // start-up and the first screen
    // Taken after the settling time, so that the difference leaves out what start-up cost.
    const double before = CpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double used = CpuSeconds(pid) - before;
    // The real elapsed time is used because a sleep may last longer than asked.
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(pid, SIGTERM);
    // Reaps the child, so it has ended before the data folder is removed. The exit status is
    // ignored, as the process was told to stop.
    Wait(pid);
    // For example, 0.06 CPU seconds over 3 seconds is 2 percent.
    state.counters["cpu_percent"] = 100 * used / elapsed;
    bench::ReportFigure("idle window CPU, percent of a core", 100 * used / elapsed, 2.0);
  }
}
// One iteration is enough: its length is fixed by the sleeps, and the result is the counter, not
// the time.
BENCHMARK(IdleWindow)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zr

int main(int argc, char** argv) {
  // Each entry names a benchmark, its reference and a ratio; the part after the slash is the
  // registered argument.
  return zr::bench::RunWithGoals(
      argc, argv, {{"StartToMenu/16", "BareSdl", 2.0}, {"StartToMenu/10000", "BareSdl", 8.0}});
}
