#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "ads/AdManager.h"
#include "ads/TestAdService.h"
#include "board/BoardFixture.h"
#include "board/ClavierButtons.h"
#include "board/InstintiateCareaux.h"
#include "data/ArabicLetters.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/links/Application.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/TempFolder.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptHooks.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

namespace grids = test::grids;

// The real "Game" scene in a headless app, entered from a small first scene that holds the
// run's state object and ad controller, as the "Persistent" scene does.
class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest()
      : App(Services{.Prefs = &Prefs, .Audio = &Audio, .App = &Links, .Ads = &Ads, .Random = &Random},
            RuntimeSettings{.DataPath = Folder.Path()}) {
    Reset();
  }
  ~GameSceneTest() override { Reset(); }
  static void Reset() {
    Persistent::ResetStatics();
    AdManager::ResetStatics();
    Demarage::ResetStatics();
    InstintiateCareaux::ResetStatics();
  }

  void Start(Levels levels, DataSaver progress) {
    Runtime& engine = App.Engine();
    engine.RegisterScene("Persistent", [&](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.levels = levels;
      state.dataSaver = progress;
      scene.CreateObject("AdManager").AddComponent<AdManager>();
    });
    engine.RegisterScene("Game", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Persistent");
    App.RunFrame();
    engine.LoadScene("Game");
    App.RunFrame();
  }

  // Runs the script; the output lines it printed, and the exit status.
  int Run(const std::string& script) {
    std::ostringstream err;
    Output.str("");
    ScriptDriver driver(App, MakeGameScriptHooks(App.Engine()), Output, err);
    int status = driver.Run(script, "test");
    Errors = err.str();
    return status;
  }

  zr::testing::TempFolder Folder;
  MemoryPreferences Prefs;
  HeadlessAudio Audio;
  RecordedApplication Links;
  TestAdService Ads;
  RandomSource Random{7};
  HeadlessApp App;
  std::ostringstream Output;
  std::string Errors;
  LogCapture Quiet;
};

TEST_F(GameSceneTest, KeyboardTypesEveryAnswerLetterAndDeletes) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  ScriptHooks hooks = MakeGameScriptHooks(App.Engine());
  std::set<std::u16string> typed;
  for (GameObject* object : App.Engine().AllObjects())
    if (auto* key = object->GetComponent<ClavierButtons>()) {
      EXPECT_NE(object->GetComponent<Button>(), nullptr);
      EXPECT_TRUE(object->GetComponent<Button>()->IsBoundTo("ClavierButtons", "ClickCharacter"));
      typed.insert(Utf8ToUtf16(key->character));
    }
  EXPECT_EQ(typed.size(), kKeyboardLetters.size());
  for (char16_t letter : kKeyboardLetters) {
    EXPECT_TRUE(typed.contains(std::u16string(1, letter))) << Utf16ToUtf8(std::u16string(1, letter));
    EXPECT_NE(hooks.Key(Utf16ToUtf8(std::u16string(1, letter))), nullptr);
  }
  EXPECT_NE(hooks.DeleteKey(), nullptr);
}

TEST_F(GameSceneTest, EveryButtonReachesAnOperationOfTheScene) {
  Start(test::LevelsOf({grids::Ring()}), test::FreshProgress(1));
  std::set<std::string> bound;
  for (GameObject* object : App.Engine().AllObjects())
    if (auto* button = object->GetComponent<Button>())
      for (const ButtonBinding& binding : button->Bindings())
        bound.insert(std::string(binding.Target->ClassName()) + "." + binding.Operation);
  for (const char* operation :
       {"Demarage.PlayAll", "Demarage.PlayToday", "Demarage.PlayWeeak", "Demarage.PlayRandom", "Demarage.Homee",
        "Demarage.NextLevel", "Demarage.SoundManager", "Demarage.Mouuve", "Demarage.Write", "Demarage.Rate",
        "Demarage.More", "Demarage.To_Persistent", "Demarage.Quit", "InstintiateCareaux.Next",
        "InstintiateCareaux.Precedent", "InstintiateCareaux.RequestAide", "InstintiateCareaux.ContinueAfterAds",
        "InstintiateCareaux.VerifierAll", "InstintiateCareaux.NextForTest", "InstintiateCareaux.DeleteOneCharacter"})
    EXPECT_TRUE(bound.contains(operation)) << operation;
}

TEST_F(GameSceneTest, ScriptSwipesAndTypesOneAnswer) {
  DataSaver progress = test::FreshProgress(1);
  progress.CharactersSaved[0] = "000000000";
  Start(test::LevelsOf({grids::Ring()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\n"
                "frames 2\n"
                "swipe 0 1\n"
                "dump\n"
                "type كتب\n"
                "dump\n"),
            0)
      << Errors;
  std::string first, second;
  std::istringstream lines(Output.str());
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_NE(first.find("\"scene\":\"Game\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"slots\":[\"_ \",\"_ \",\"_ \"]"), std::string::npos) << first;
  EXPECT_NE(first.find("\"selected\":[0,1,2]"), std::string::npos) << first;
  EXPECT_NE(first.find("\"ClavierPanel\""), std::string::npos) << first;
  EXPECT_NE(second.find("\"fill\":\"كتب000000\""), std::string::npos) << second;
  EXPECT_NE(second.find("\"score\":3"), std::string::npos) << second;
  EXPECT_EQ(second.find("\"ClavierPanel\""), std::string::npos) << second;
  EXPECT_EQ(Persistent::instance->dataSaver.CharactersSaved[0], "كتب000000");
}

TEST_F(GameSceneTest, ClueCellPressCancelsThroughItsBinder) {
  DataSaver progress = test::FreshProgress(1);
  progress.CharactersSaved[0] = "000000000";
  Start(test::LevelsOf({grids::Ring()}), progress);
  ASSERT_EQ(Run("click Demarage.PlayAll\nframes 2\nswipe 2 5\npress 4\nrelease\ndump\n"), 0) << Errors;
  EXPECT_NE(Output.str().find("\"slots\":[]"), std::string::npos) << Output.str();
  EXPECT_EQ(Output.str().find("\"ClavierPanel\""), std::string::npos) << Output.str();
}

}  // namespace
}  // namespace zr
