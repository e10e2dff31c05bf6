#pragma once
// A benchmark program that ends with the ratios its goals are stated in: each goal names a
// measured benchmark, the reference it is set against and the largest ratio allowed. The
// ratios hold on a noisy or slower machine where the absolute times do not.
//   ReadGrids/10000 / OnDemandReference/10000 = 1.31  (goal <= 1.5)  met

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zr::bench {

struct RatioGoal {
  std::string Measured;
  std::string Reference;  // empty: the goal is an absolute time in milliseconds
  double Limit = 0;
  double Weight = 1;  // multiplies the ratio, e.g. to compare times per cell of two sizes
};

// A figure a benchmark measures itself (memory, CPU share), printed with the goals;
// a limit of 0 prints it without a goal.
struct Figure {
  std::string Name;
  double Value = 0;
  double Limit = 0;
};

inline std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

inline void ReportFigure(std::string name, double value, double limit) {
  for (Figure& figure : Figures())
    if (figure.Name == name) {
      figure.Value = value;
      figure.Limit = limit;
      return;
    }
  Figures().push_back({std::move(name), value, limit});
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  // CPU time, which a loaded machine inflates least, unless the benchmark asked for real time
  // (the time of other processes, or of waits on the disk).
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const double time =
            run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        Milliseconds[NameOf(run)] = time *
                                    benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                                    benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints one line per goal; false when a goal is missed.
  bool PrintGoals(const std::vector<RatioGoal>& goals) const {
    bool met = true;
    for (const RatioGoal& goal : goals) {
      const auto measured = Milliseconds.find(goal.Measured);
      const auto reference =
          goal.Reference.empty() ? Milliseconds.end() : Milliseconds.find(goal.Reference);
      if (measured == Milliseconds.end() ||
          (!goal.Reference.empty() && reference == Milliseconds.end()))
        continue;
      const double value = goal.Reference.empty()
                               ? measured->second
                               : goal.Weight * measured->second / reference->second;
      const bool ok = value <= goal.Limit;
      met &= ok;
      if (goal.Reference.empty())
        std::printf("%s = %.3f ms  (goal <= %.3g ms)  %s\n", goal.Measured.c_str(), value,
                    goal.Limit, ok ? "met" : "MISSED");
      else
        std::printf("%s / %s = %.2f  (goal <= %.3g)  %s\n", goal.Measured.c_str(),
                    goal.Reference.c_str(), value, goal.Limit, ok ? "met" : "MISSED");
    }
    for (const Figure& figure : Figures()) {
      const bool ok = figure.Limit <= 0 || figure.Value <= figure.Limit;
      met &= ok;
      if (figure.Limit > 0)
        std::printf("%s = %.2f  (goal <= %.3g)  %s\n", figure.Name.c_str(), figure.Value,
                    figure.Limit, ok ? "met" : "MISSED");
      else
        std::printf("%s = %.2f\n", figure.Name.c_str(), figure.Value);
    }
    return met;
  }

 private:
  // "ReadGrids/10000": the function and its arguments, without options such as /real_time.
  static std::string NameOf(const Run& run) {
    return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
  }

  std::map<std::string, double> Milliseconds;
};

// The body of main(): runs the benchmarks chosen on the command line, then the goals whose
// benchmarks ran. Exit status 0 even when a goal is missed: a benchmark reports, it never fails.
inline int RunWithGoals(int argc, char** argv, const std::vector<RatioGoal>& goals) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintGoals(goals);
  return 0;
}

}  // namespace zr::bench
