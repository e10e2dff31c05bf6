#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "ads/AdManager.h"
#include "ads/BannerStrip.h"
#include "board/BoardFixture.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/Application.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextWrap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInside.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptHooks.h"
#include "scenes/PersistentScene.h"
#include "shell/Persistent.h"
#include "support/FakeGameServices.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

struct WindowSize {
  int Width;
  int Height;
};

std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) {
  return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 0.5f;  // rectangles that only touch do not overlap
  return a.X + kTouch < b.X + b.Width && b.X + kTouch < a.X + a.Width &&
         a.Y + kTouch < b.Y + b.Height && b.Y + kTouch < a.Y + a.Height;
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.X >= outer.X - kSlack && inner.Y >= outer.Y - kSlack &&
         inner.X + inner.Width <= outer.X + outer.Width + kSlack &&
         inner.Y + inner.Height <= outer.Y + outer.Height + kSlack;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "[" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << "]";
  return out.str();
}

// Each screen of the game at a phone's and a desktop window's sizes, as the real scenes lay it
// out: the widgets of one group never cover each other, everything drawn is on the screen,
// and every label's text fits its box as the renderer measures it with the real fonts.
class ScreenLayoutTest : public ::testing::TestWithParam<WindowSize>,
                         protected test::FakeGameServices {
 protected:
  ScreenLayoutTest()
      : App(View(), RuntimeSettings{.DataPath = Folder.Path()}, GetParam().Width,
            GetParam().Height),
        Screen(GetParam().Width, GetParam().Height) {
    test::ResetGameStatics();
  }
  ~ScreenLayoutTest() override { test::ResetGameStatics(); }

  void SetUp() override {
    if (!Screen.Ready()) GTEST_SKIP() << "no offscreen SDL renderer: " << SDL_GetError();
    const auto folders = SystemFontFolders();
    auto fonts = FindFonts(folders);
    if (!fonts) GTEST_SKIP() << fonts.ErrorMessage();
    auto glyphs = TextCache::Create(Screen.Get(), std::move(fonts.Value()));
    ASSERT_TRUE(glyphs) << glyphs.ErrorMessage();
    Glyphs = std::move(glyphs.Value());
  }

  Runtime& Engine() { return App.Engine(); }
  const ScreenMapping& Mapping() { return Engine().services().Input->Screen(); }
  Rect Whole() { return {0, 0, Mapping().LayoutSize.X, Mapping().LayoutSize.Y}; }

  GameObject* Find(std::string_view name) {
    for (GameObject* object : Engine().AllObjects())
      if (object->Name() == name && !object->IsDestroyQueued()) return object;
    return nullptr;
  }
  GameObject& Shown(std::string_view name) {
    GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (object) object->SetActive(true);
    return *object;
  }

  // The active children of a group, two by two, apart; `together` lists pairs that lie over
  // each other on purpose.
  void ExpectApart(std::string_view group,
                   const std::set<std::pair<std::string, std::string>>& together = {}) {
    GameObject* parent = Find(group);
    ASSERT_NE(parent, nullptr) << group;
    std::vector<GameObject*> shown;
    for (const auto& child : parent->Children())
      if (child->ActiveSelf() && child->GetComponent<RectTransform>()) shown.push_back(child.get());
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const std::string& a = shown[i]->Name();
        const std::string& b = shown[j]->Name();
        if (together.contains({a, b}) || together.contains({b, a})) continue;
        const Rect ra = shown[i]->GetComponent<RectTransform>()->WorldRect();
        const Rect rb = shown[j]->GetComponent<RectTransform>()->WorldRect();
        EXPECT_FALSE(Overlap(ra, rb))
            << group << ": " << a << " " << Describe(ra) << " and " << b << " " << Describe(rb);
      }
  }

  // Everything drawn lies on the screen, and every label's text fits its box: at its own size,
  // or a little smaller (the renderer shrinks text to fit, this far at most here).
  void ExpectEverythingFits() {
    constexpr float kLeading = 1.3f;  // as the renderer sets lines
    constexpr float kLeastShare = 0.8f;
    const ScreenMapping& mapping = Mapping();
    int labels = 0;
    for (const DrawItem& item : Canvas::DrawList(Engine())) {
      if (!item.Transform) continue;
      const auto* image = item.Object->GetComponent<Image>();
      const auto* label = item.Object->GetComponent<Text>();
      if (!(image && image->IsEnabled()) && !(label && label->IsEnabled())) continue;
      // What a mask clips is checked as the mask itself.
      const Rect& drawn = item.WorldRect;
      if (!item.Clip && drawn.Width > 0.5f && drawn.Height > 0.5f) {
        EXPECT_TRUE(Inside(drawn, Whole())) << item.Object->Name() << " " << Describe(drawn);
      }
      if (!label || !label->IsEnabled() || label->Value.empty() || item.WorldRect.Width <= 0)
        continue;
      ++labels;
      const float width = item.WorldRect.Width * mapping.Scale;
      const float height = item.WorldRect.Height * mapping.Scale;
      const int wanted =
          std::max(1, static_cast<int>(std::lround(label->FontSize * mapping.Scale *
                                                   std::abs(item.Placement.Scale.Y))));
      bool fits = false;
      for (int pixels = wanted; !fits && pixels >= wanted * kLeastShare;
           pixels = static_cast<int>(pixels * 0.9f)) {
        auto measure = [&](std::string_view line) {
          return static_cast<float>(Glyphs->Width(line, pixels, label->Bold));
        };
        const std::vector<std::string> lines = WrapText(label->Value, width, measure);
        fits = pixels * kLeading * static_cast<float>(lines.size()) <= height * 1.05f;
        for (const std::string& line : lines) fits = fits && measure(line) <= width * 1.02f;
      }
      EXPECT_TRUE(fits) << item.Object->Parent()->Name() << "/" << item.Object->Name() << " \""
                        << label->Value << "\" in " << Describe(item.WorldRect);
    }
    EXPECT_GT(labels, 0);
  }

  // Buttons and the board's parts stay above the banner's strip.
  void ExpectAboveTheBanner(std::string_view group) {
    const float floor = Mapping().LayoutSize.Y - kBannerStripHeight;
    GameObject* parent = Find(group);
    ASSERT_NE(parent, nullptr) << group;
    for (GameObject* object : Engine().AllObjects()) {
      if (!object->ActiveInHierarchy() || !object->GetComponent<Button>()) continue;
      bool below = false;
      for (GameObject* up = object; up && !below; up = up->Parent()) below = up == parent;
      if (!below) continue;
      const Rect box = object->GetComponent<RectTransform>()->WorldRect();
      EXPECT_LE(box.Y + box.Height, floor + 0.5f) << object->Name() << " " << Describe(box);
    }
  }

  void StartGame() {
    Runtime& engine = Engine();
    Level level = test::grids::Ring();
    level.Questions.Set(0, "رئيس وزراء بريطانيا في الحرب العالمية الثانية");  // the longest clue
    engine.RegisterScene("Persistent", [level](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.levels = test::LevelsOf({level});
      state.dataSaver = test::FreshProgress(1);
      scene.CreateObject("AdManager").AddComponent<AdManager>();
    });
    engine.RegisterScene("Game", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Persistent");
    App.RunFrame();
    engine.LoadScene("Game");
    App.RunFrames(2);
  }
  void Run(const std::string& script) {
    std::ostringstream out, err;
    ScriptDriver driver(App, MakeGameScriptHooks(App.Engine()), out, err);
    ASSERT_EQ(driver.Run(script, "layout"), 0) << err.str();
  }

  HeadlessApp App;
  test::OffscreenRenderer Screen;
  std::unique_ptr<TextCache> Glyphs;
  LogCapture Quiet;
};

TEST_P(ScreenLayoutTest, TheAccountScreenTheLoadingScreenAndTheProfileForm) {
  Engine().RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Demarage"); });
  Engine().RegisterScene("Persistent", [](Scene& scene) {
    PersistentSceneSettings settings;
    settings.BuiltInProgress = R"({"CharactersSaved":[],"Points":[]})";
    BuildPersistentScene(scene, settings);
  });
  Engine().LoadScene("Persistent");
  App.RunFrames(2);
  ExpectApart("StartScreen");
  ExpectApart("Card");
  ExpectEverythingFits();

  // The loading screen with every line and both buttons shown.
  Find("StartScreen")->SetActive(false);
  Shown("DSP");
  Shown("Loading_Panel");
  Shown("Retry");
  Shown("PlayLocal");
  App.RunFrames(1);
  ExpectApart("Loading_Panel");
  ExpectAboveTheBanner("Loading_Panel");

  // The profile form, as a sign-in opens it (its controller hides it again at the next frame
  // while no sign-in waits), fitted to the screen.
  Find("DSP")->SetActive(false);
  Shown("SignInForm");
  for (const char* card : {"LoginPanel", "RegistrationPanel"}) {
    SCOPED_TRACE(card);
    Find("LoginPanel")->SetActive(false);
    Find("RegistrationPanel")->SetActive(false);
    Shown(card).GetComponent<FitInside>()->Update();
    ExpectApart(card);
    ExpectEverythingFits();
  }
}

TEST_P(ScreenLayoutTest, TheMenuTheBoardAndItsKeyboard) {
  StartGame();
  Shown("AllSolvedNotice");
  Shown("LoadNewButton");
  App.RunFrames(1);
  ExpectApart("Menu");
  ExpectAboveTheBanner("Menu");
  ExpectEverythingFits();

  Run("click Demarage.PlayAll\nframes 2\nswipe 0 1\nframes 2\n");
  ASSERT_TRUE(Find("ClavierPanel")->ActiveInHierarchy());
  // The test tools too, the widest tool bar there is.
  Shown("FillAndVerificateButton");
  Shown("NextButton");
  App.RunFrames(1);
  // The resting keyboard lies under the live one; the hint to slide shows over either; a
  // refused word's moment is shown where the answer's slots were (they are closed by then),
  // and so is the armed hint's line (no word is chosen while it shows).
  const std::set<std::pair<std::string, std::string>> stacked = {
      {"RestingKeyboard", "ClavierPanel"},   {"WordFeedback", "QuestionPanel"},
      {"HintArmedCaption", "QuestionPanel"}, {"HintArmedCaption", "WordFeedback"},
      {"SlideHint", "ClavierPanel"},         {"SlideHint", "RestingKeyboard"}};
  ExpectApart("MirvelaPanel", stacked);
  ExpectApart("TopBar", {{"MouveButton", "WriteButton"}});
  ExpectApart("ToolBar");
  ExpectApart("ClavierPanel");
  ExpectAboveTheBanner("MirvelaPanel");
  ExpectEverythingFits();

  // The board's cells, fitted into its area.
  const Rect area = Find("BoardArea")->GetComponent<RectTransform>()->WorldRect();
  int cells = 0;
  for (const auto& cell : Find("Board")->Children()) {
    const Rect box = cell->GetComponent<RectTransform>()->WorldRect();
    EXPECT_TRUE(Inside(box, area)) << Describe(box) << " outside " << Describe(area);
    ++cells;
  }
  EXPECT_EQ(cells, 9);
  const Rect keys = Find("ClavierPanel")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(keys.Y + keys.Height, Mapping().LayoutSize.Y - kBannerStripHeight, 0.5f)
      << "the keyboard at the foot";
}

TEST_P(ScreenLayoutTest, ThePanelsOverTheBoard) {
  StartGame();
  Run("click Demarage.PlayAll\nframes 2\n");
  for (const char* panel : {"SuccesPanel", "DelleteAllPanel", "AideOuPanel", "InterstitialInWay",
                            "PromoPanel", "ShareNotice"}) {
    SCOPED_TRACE(panel);
    GameObject& shown = Shown(panel);
    App.RunFrames(30);  // past the pop-ins
    ExpectEverythingFits();
    shown.SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1080, 2340},
                                           WindowSize{1080, 2430}, WindowSize{1280, 800}),
                         SizeName);

}  // namespace
}  // namespace zr
