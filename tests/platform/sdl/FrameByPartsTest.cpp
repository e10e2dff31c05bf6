// The window's frame is kept and drawn again only where it changed: after any change it must
// hold exactly the pixels of the same screens drawn whole.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ads/AdManager.h"
#include "board/BoardFixture.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/Application.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/Files.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "scenes/GameArt.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptHooks.h"
#include "scenes/Palette.h"
#include "shell/Persistent.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"
#include "testing/TestAdService.h"

namespace zr {
namespace {

Result<std::unique_ptr<SdlApp>> OffscreenApp(int width, int height) {
  SdlAppOptions options;
  options.Width = width;
  options.Height = height;
  options.Headless = true;
  options.Sprites = &GameSprites();
  options.Style = GameRenderStyle();
  return SdlApp::Create(options);
}

// The kept frame, as updated, against the screens drawn whole into a new texture.
::testing::AssertionResult DrawnAsWhole(SdlApp& app, const std::filesystem::path& folder) {
  const std::string parts = folder / "parts.png";
  const std::string whole = folder / "whole.png";
  if (!app.Screenshot(parts).Ok() || !app.Capture(whole, 1).Ok())
    return ::testing::AssertionFailure() << "no picture written";
  if (ReadWholeFile(parts).Value() != ReadWholeFile(whole).Value())
    return ::testing::AssertionFailure() << "the frame drawn by parts differs from the whole";
  return ::testing::AssertionSuccess();
}

class FrameByPartsTest : public test::UiFixture {
 protected:
  void SetUp() override {
    auto created = OffscreenApp(360, 800);  // letterboxed: bars above and below
    if (!created) GTEST_SKIP() << created.ErrorMessage();
    App = std::move(created.Value());
    App->Attach(Engine, Input);
  }
  static Text& AddLabel(GameObject& parent, const std::string& name, Rect rect,
                        const std::string& value) {
    GameObject& label = AddBox(parent, name, rect);
    label.GetComponent<Image>()->SetEnabled(false);
    Text& text = label.AddComponent<Text>();
    text.Value = value;
    return text;
  }

  static void Shift(GameObject& object, Vec2 by) {
    RectTransform& rect = *object.GetComponent<RectTransform>();
    rect.AnchoredPosition = rect.AnchoredPosition + by;
  }

  testing::TempFolder Folder;
  std::unique_ptr<SdlApp> App;
};

TEST_F(FrameByPartsTest, EveryKindOfChangeLooksAsTheScreenDrawnWhole) {
  GameObject* tile = nullptr;
  GameObject* inside = nullptr;
  GameObject* turned = nullptr;
  GameObject* popup = nullptr;
  GameObject* panel = nullptr;
  Image* veil = nullptr;
  Text* letter = nullptr;
  Text* note = nullptr;
  Button* button = nullptr;
  StartScene("Screen", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "Root");
    panel = &AddBox(root, "Panel", {40, 100, 640, 1000});
    panel->GetComponent<Image>()->Sprite = sprite::Panel;
    tile = &AddBox(*panel, "Tile", {40, 40, 120, 120});
    tile->GetComponent<Image>()->Sprite = sprite::Tile;
    letter = &AddLabel(*tile, "Letter", {0, 0, 120, 120}, "ب");
    GameObject& pressable = AddBox(*panel, "Button", {200, 40, 300, 100});
    pressable.GetComponent<Image>()->Sprite = sprite::Button;
    button = &pressable.AddComponent<Button>();
    AddLabel(pressable, "Caption", {0, 0, 300, 100}, "اضغط");
    GameObject& window = AddBox(*panel, "Window", {40, 300, 300, 200});
    window.AddComponent<RectMask>();
    inside = &AddBox(window, "Inside", {50, 50, 200, 100});
    inside->GetComponent<Image>()->Color = {200, 60, 60, 255};
    inside->GetComponent<Image>()->CornerRadius = 18;
    turned = &AddBox(*panel, "Turned", {400, 300, 150, 150});
    turned->GetComponent<Image>()->Color = {60, 160, 90, 255};
    turned->GetComponent<Image>()->CornerRadius = 24;
    note = &AddLabel(*panel, "Note", {40, 600, 560, 200}, "a short note");
    veil = AddBox(root, "Veil", {0, 500, 720, 300}).GetComponent<Image>();
    veil->Color = {0, 0, 0, 90};
    popup = &AddCanvas(scene, "Popup", 5);
    AddBox(*popup, "Card", {100, 400, 520, 400}).GetComponent<Image>()->Sprite = sprite::Panel;
    popup->SetActive(false);
  });

  struct Step {
    const char* What;
    std::function<void()> Change;
  };
  const std::vector<Step> steps = {
      {"nothing yet", [] {}},
      {"a tile moves",
       [&] {
         Shift(*tile, {37, 21});
       }},
      {"a colour changes",
       [&] {
         inside->GetComponent<Image>()->Color = {40, 90, 220, 255};
       }},
      {"a letter changes", [&] { letter->Value = "ج"; }},
      {"a note grows to lines",
       [&] { note->Value = "a much longer note that cannot stay on one line of this box"; }},
      {"a button is held", [&] { button->SetPressed(true); }},
      {"it is let go and cannot be pressed",
       [&] {
         button->SetPressed(false);
         button->Interactable = false;
       }},
      {"a tile goes", [&] { tile->SetActive(false); }},
      {"it comes back", [&] { tile->SetActive(true); }},
      {"a box turns", [&] { turned->GetComponent<RectTransform>()->Rotation = 33.0f; }},
      {"a masked box moves half out",
       [&] {
         Shift(*inside, {120, 60});
       }},
      {"the veil darkens", [&] { veil->Color.A = 180; }},
      {"a screen opens above", [&] { popup->SetActive(true); }},
      {"the screens swap", [&] { popup->GetComponent<Canvas>()->SortOrder = -1; }},
      {"a new box",
       [&] {
         AddBox(*panel, "Late", {300, 850, 200, 100});
       }},
      {"the panel moves with all it holds",
       [&] {
         Shift(*panel, {-11, 17});
       }},
      {"the window is resized",
       [&] {
         SDL_Event resized{};
         resized.type = SDL_WINDOWEVENT;
         resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
         App->HandleEvent(resized);
       }},
  };
  for (const Step& step : steps) {
    step.Change();
    InputFrame();
    App->RenderFrame(Engine);
    EXPECT_TRUE(DrawnAsWhole(*App, Folder.Path())) << step.What;
  }
}

// The real game, drawn by parts at every frame as a window draws it.
TEST(FrameByParts, APlayOfTheGameLooksAsDrawnWhole) {
  test::ResetGameStatics();
  testing::TempFolder folder;
  MemoryPreferences prefs;
  HeadlessAudio audio;
  RecordedApplication links;
  TestAdService ads;
  RandomSource random{7};
  {
    HeadlessApp game(
        Services{.Prefs = &prefs, .Audio = &audio, .App = &links, .Ads = &ads, .Random = &random},
        RuntimeSettings{.DataPath = folder.Path()});
    LogCapture quiet;
    Runtime& engine = game.Engine();
    engine.RegisterScene("Persistent", [&](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.levels = test::LevelsOf({test::grids::Ring()});
      state.dataSaver = test::FreshProgress(1);
      scene.CreateObject("AdManager").AddComponent<AdManager>();
    });
    engine.RegisterScene("Game", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Persistent");
    game.RunFrame();
    engine.LoadScene("Game");
    game.RunFrame();

    auto created = OffscreenApp(360, 640);
    if (!created) GTEST_SKIP() << created.ErrorMessage();
    std::unique_ptr<SdlApp> screen = std::move(created.Value());
    screen->Attach(engine, game.Input());
    engine.SetRenderHook([&] { screen->RenderFrame(engine); });

    for (const char* step :
         {"frames 2", "click Demarage.PlayAll\nframes 1", "frames 5", "swipe 0 1", "type ك",
          "frames 3", "type ت", "frames 30", "swipe 2 5", "type ح", "type ر", "frames 30",
          "wheel 5 ctrl\nframes 2", "wheel 3 ctrl\nframes 20",
          "click InstintiateCareaux.RequestAide", "frames 10", "wait 2", "wait 4"}) {
      std::ostringstream out;
      std::ostringstream err;
      ScriptDriver driver(game, MakeGameScriptHooks(engine), out, err);
      ASSERT_EQ(driver.Run(step, "test"), 0) << step << ": " << err.str();
      EXPECT_TRUE(DrawnAsWhole(*screen, folder.Path())) << "after " << step;
    }
    engine.SetRenderHook({});
  }
  test::ResetGameStatics();
}

}  // namespace
}  // namespace zr
