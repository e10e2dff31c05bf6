// One frame of the "Game" scene with a 12 x 12 grid on the board, headless: the runtime's
// frame (input, updates, timed calls and tasks) and the drawing of every screen with the
// window's renderer on SDL's offscreen driver, at the default 720 x 1280 window. The window's
// frame is kept and drawn again where it changed: `GameFrame` is the board as it stands,
// `GameFrameSelection` a word selected in turn every frame (its cells recoloured, its clue
// written), `GameFrameFullRedraw` the whole frame drawn every time (the frame lost).
// The grid is built from the bundled clue banks, as the grid tool builds new grids.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "Ratios.h"
#include "ads/AdManager.h"
#include "board/Careau.h"
#include "board/InstintiateCareaux.h"
#include "data/Mirvela.h"
#include "gridgen/GridBuilder.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/Application.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/Files.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameArt.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptHooks.h"
#include "scenes/Palette.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"
#include "testing/TestAdService.h"

namespace {

// A 12 x 12 grid from the clue banks: the first seed that gives one.
std::optional<zr::Level> TwelveByTwelve() {
  zr::gridgen::ClueBank bank;
  for (const auto& file : std::filesystem::directory_iterator(ZR_ASSET_DIR "/clues")) {
    const zr::Result<std::string> text = zr::ReadWholeFile(file.path().string());
    if (text) (void)bank.AddTsv(text.Value(), file.path().filename().string());
  }
  zr::gridgen::BuildOptions options;
  options.Width = 12;
  options.Height = 12;
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    options.Seed = seed;
    const zr::Result<zr::Mirvela> grid = zr::gridgen::BuildGrid(bank, options);
    if (grid) return zr::MirvelaToLevel(grid.Value());
  }
  return std::nullopt;
}

// The Game scene entered from a small first scene with the run's state, the grid on the board.
class GameOnScreen {
 public:
  explicit GameOnScreen(zr::Level grid)
      : App(
            zr::Services{
                .Prefs = &Prefs, .Audio = &Audio, .App = &Links, .Ads = &Ads, .Random = &Random},
            zr::RuntimeSettings{.DataPath = Folder.string()}) {
    ResetStatics();
    zr::Runtime& engine = App.Engine();
    engine.RegisterScene("Persistent", [&](zr::Scene& scene) {
      zr::Persistent& state = scene.CreateObject("Persistent").AddComponent<zr::Persistent>();
      state.levels.level = {grid};
      state.dataSaver.CharactersSaved = {""};
      state.dataSaver.Points = {0};
      scene.CreateObject("AdManager").AddComponent<zr::AdManager>();
    });
    engine.RegisterScene("Game", [](zr::Scene& scene) { zr::BuildGameScene(scene); });
    engine.LoadScene("Persistent");
    App.RunFrame();
    engine.LoadScene("Game");
    App.RunFrame();

    zr::SdlAppOptions offscreen;
    offscreen.Headless = true;
    offscreen.Sprites = &zr::GameSprites();
    offscreen.Style = zr::GameRenderStyle();
    auto screen = zr::SdlApp::Create(offscreen);
    if (!screen) {
      Problem = screen.ErrorMessage();
      return;
    }
    Screen = std::move(screen.Value());
    Screen->Attach(engine, App.Input());

    std::ostringstream out;
    std::ostringstream err;
    zr::ScriptDriver driver(App, zr::MakeGameScriptHooks(engine), out, err);
    if (driver.Run("click Demarage.PlayAll\nframes 30\n", "bench") != 0) Problem = err.str();
  }
  ~GameOnScreen() {
    Screen.reset();
    std::filesystem::remove_all(Folder);
    ResetStatics();
  }
  // The game's static fields start fresh for each run, as in a new process.
  static void ResetStatics() {
    zr::Persistent::ResetStatics();
    zr::AdManager::ResetStatics();
    zr::Demarage::ResetStatics();
    zr::InstintiateCareaux::ResetStatics();
  }

  std::string Problem;
  std::filesystem::path Folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zerunda-bench-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  zr::MemoryPreferences Prefs;
  zr::HeadlessAudio Audio;
  zr::RecordedApplication Links;
  zr::TestAdService Ads;
  zr::RandomSource Random{7};
  zr::HeadlessApp App;
  std::unique_ptr<zr::SdlApp> Screen;
};

enum class Drawing { None, Changes, Selection, Whole };

// A word's worth of letter cells, a different one each call, coloured as selected and its
// clue written; the word before goes back to plain cells.
class TurnSelection {
 public:
  explicit TurnSelection(zr::Runtime& engine) {
    for (zr::Careau* cell : engine.FindObjectsOfType<zr::Careau>()) {
      const auto* image = cell->GetComponent<zr::Image>();
      if (image && image->Color == zr::palette::LetterCell) Cells.push_back(cell);
    }
    for (zr::GameObject* object : engine.AllObjects())
      if (object->Name() == "Question") Clue = object->GetComponent<zr::Text>();
  }
  void Next() {
    if (Cells.empty()) return;
    for (std::size_t i = 0; i < kWord; ++i)
      Cells[(First + i) % Cells.size()]->SetColor(zr::palette::LetterCell);
    First = (First + kWord) % Cells.size();
    for (std::size_t i = 0; i < kWord; ++i)
      Cells[(First + i) % Cells.size()]->SetColor(zr::palette::Selected);
    Odd = !Odd;
    if (Clue) Clue->Value = Odd ? "ماء مالح واسع" : "ينزل من السماء";
  }

 private:
  static constexpr std::size_t kWord = 6;
  std::vector<zr::Careau*> Cells;
  zr::Text* Clue = nullptr;
  std::size_t First = 0;
  bool Odd = false;
};

void GameFrame(benchmark::State& state, Drawing drawing) {
  zr::LogCapture quiet;  // the controller logs its indices every frame
  static const std::optional<zr::Level> grid = TwelveByTwelve();
  if (!grid) {
    state.SkipWithError("no 12 x 12 grid could be built from the clue banks");
    return;
  }
  GameOnScreen game(*grid);
  if (!game.Problem.empty()) {
    state.SkipWithError(game.Problem.c_str());
    return;
  }
  TurnSelection selection(game.App.Engine());
  SDL_Event lost{};
  lost.type = SDL_RENDER_TARGETS_RESET;
  for (auto _ : state) {
    if (drawing == Drawing::Selection) selection.Next();
    if (drawing == Drawing::Whole) game.Screen->HandleEvent(lost);
    game.App.RunFrame();
    if (drawing != Drawing::None) game.Screen->RenderFrame(game.App.Engine());
    quiet.Clear();
  }
  state.SetLabel(drawing == Drawing::None ? "update only" : "update and draw");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("GameFrame/12x12", GameFrame, Drawing::Changes)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GameFrameSelection/12x12", GameFrame, Drawing::Selection)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GameFrameFullRedraw/12x12", GameFrame, Drawing::Whole)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GameFrameUpdateOnly/12x12", GameFrame, Drawing::None)
      ->Unit(benchmark::kMillisecond);
  return zr::bench::RunWithGoals(argc, argv, {{"GameFrame/12x12", "", 0.5}});
}
