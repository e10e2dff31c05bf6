// Shaping runs on every clue shown and on every key press (the whole answer display).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/ArabicShaper.h"

namespace {

// "A city in the north of Africa on the sea (5 letters)": 40 characters with a space mix,
// a lam-alef, brackets and digits.
const std::string Clue =
    "\u0645\u062F\u064A\u0646\u0629 \u0641\u064A \u0634\u0645\u0627\u0644 "
    "\u0623\u0641\u0631\u064A\u0642\u064A\u0627 \u0639\u0644\u0649 \u0627\u0644\u0628\u062D\u0631 "
    "\u0644\u0627 (5 \u062D\u0631\u0648\u0641)";

void BM_ShapeClue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zr::ShapeArabic(Clue, {}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeClue);

void BM_ShapeClueKeyOptions(benchmark::State& state) {
  const zr::ShapeOptions options{.KeepDiacritics = true, .HinduNumbers = true};
  for (auto _ : state) benchmark::DoNotOptimize(zr::ShapeArabic(Clue, options));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeClueKeyOptions);

// The answer display of a seven-letter word, half typed.
void BM_ShapeAnswerDisplay(benchmark::State& state) {
  const std::string display = "\u0645\u062F\u064A_ _ _ _ ";
  for (auto _ : state) benchmark::DoNotOptimize(zr::ShapeArabic(display, {}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeAnswerDisplay);

}  // namespace

BENCHMARK_MAIN();
