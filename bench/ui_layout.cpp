// A renderer asks every frame for the draw order and the screen rectangle of every widget,
// and each pointer event hit-tests the screen. Rectangles are computed on demand (a grid
// child finds its place among its siblings), so this measures a whole board of cells with
// their letter labels, at the largest grid sizes the game shows.
#include <benchmark/benchmark.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

struct Board {
  explicit Board(int side) : Engine(Clock, zr::Services{}, zr::RuntimeSettings{}) {
    Engine.RegisterScene("Game", [side](zr::Scene& scene) {
      zr::GameObject& root = scene.CreateObject("root");
      root.AddComponent<zr::RectTransform>().Stretch();
      root.AddComponent<zr::Canvas>();
      zr::GameObject& board = root.CreateChild("board");
      float cell = 680.0f / static_cast<float>(side);
      board.AddComponent<zr::RectTransform>().Place(
          {0.5f, 0.5f}, {cell * static_cast<float>(side), cell * static_cast<float>(side)});
      auto& layout = board.AddComponent<zr::GridLayout>();
      layout.CellSize = {cell, cell};
      layout.StartCorner = zr::GridCorner::UpperRight;
      for (int i = 0; i < side * side; ++i) {
        zr::GameObject& object = board.CreateChild("cell");
        object.AddComponent<zr::RectTransform>();
        object.AddComponent<zr::Image>();
        zr::GameObject& label = object.CreateChild("label");
        label.AddComponent<zr::RectTransform>().Stretch();
        label.AddComponent<zr::Text>().Value.assign(1, 'x');
      }
    });
    Engine.LoadScene("Game");
    Clock.Advance(1.0 / 60);
    Engine.RunFrame();
  }
  zr::ManualClock Clock;
  zr::Runtime Engine;
};

void BM_DrawList(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    float sum = 0;
    for (const zr::DrawItem& item : zr::Canvas::DrawList(board.Engine)) sum += item.WorldRect.X;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_DrawList)->Arg(5)->Arg(10)->Arg(15);

void BM_Raycast(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(zr::Canvas::Raycast(board.Engine, {361, 641}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(5)->Arg(10)->Arg(15);

}  // namespace

BENCHMARK_MAIN();
