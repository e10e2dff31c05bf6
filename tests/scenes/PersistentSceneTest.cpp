#include <gtest/gtest.h>

#include "data/RecordJson.h"
#include "platform/cloud/CloudFile.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/EmbeddedCloud.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/PersistentScene.h"
#include "shell/DataSaved_Loader.h"
#include "shell/FirstSliser.h"
#include "shell/LoaderFixture.h"

namespace zr {
namespace {

class PersistentSceneTest : public test::LoaderTest {
 protected:
  // Settings without built-in progress get the fixture's text, while a test that passes its own
  // keeps it. The builder captures the settings by value because a later LoadScene("Persistent")
  // runs it again, long after this call has returned.
  void StartRealScene(PersistentSceneSettings settings = {}) {
    if (settings.BuiltInProgress.empty()) settings.BuiltInProgress = test::kBuiltInProgress;
    // The loader ends by switching to "Game", so that name has to be registered. One bare object
    // is enough here, since the tests look at which scene is active and not at what the game does
    // in it.
    Engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Demarage"); });
    StartScene("Persistent", [settings](Scene& scene) { BuildPersistentScene(scene, settings); });
  }
  // Walks all objects, inactive ones included, which is how the tests reach the hidden DSP panel.
  // If two objects share a name the first one wins, and an unknown name gives null, which many
  // callers dereference without asking.
  GameObject* Find(std::string_view name) {
    for (GameObject* object : Engine.AllObjects())
      if (object->Name() == name) return object;
    return nullptr;
  }
  // What the script driver's "click" does: the active, pressable button bound to the operation.
  bool Click(std::string_view class_name, std::string_view operation) {
    // The search stops at the first button that is both pressable and bound to the operation, and
    // passes on what its Click returns. False therefore also covers a button that exists but is
    // hidden, as with Retry before the loader has stopped.
    for (GameObject* object : Engine.AllObjects())
      if (auto* button = object->GetComponent<Button>())
        if (button->IsPressable() && button->IsBoundTo(class_name, operation))
          return button->Click();
    return false;
  }
  DataSaved_Loader& SceneLoader() { return *Find("DSP")->GetComponent<DataSaved_Loader>(); }
};

TEST_F(PersistentSceneTest, OpensOnTheStartScreenWithBothEntries) {
  StartRealScene();
  ASSERT_NE(Persistent::instance, nullptr);
  EXPECT_TRUE(Find("StartScreen")->ActiveInHierarchy());
  EXPECT_FALSE(Find("DSP")->ActiveInHierarchy());
  // The panel is still inactive at this point, so the binding must not depend on it having been
  // shown.
  EXPECT_EQ(Persistent::instance->DSP, Find("DSP"));
  EXPECT_EQ(Persistent::instance->message.Not, "شبكات جديدة بانتظارك");

  GameObject* retry = Find("Retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->GetComponent<Button>()->IsBoundTo("DataSaved_Loader", "Retry"));
  EXPECT_EQ(Find("Slider")->GetComponent<Slider>()->MaxValue, 200.0f);

  EXPECT_FALSE(Click("DataSaved_Loader", "Retry")) << "hidden until the loader stops";
  // Passe selects the run without a connection. The choice is kept in the static
  // Persistent::connected, and the loading panel opens within the same click, as no frame is
  // stepped in between.
  EXPECT_TRUE(Click("Persistent", "Passe"));
  EXPECT_EQ(Persistent::connected, Connected::No);
  EXPECT_TRUE(Find("Loading_Panel")->ActiveInHierarchy());
}

TEST_F(PersistentSceneTest, EveryWidgetLiesOnTheReferenceScreen) {
  StartRealScene();
  // The parts that start hidden are turned on first so that their positions are checked too.
  Find("DSP")->SetActive(true);
  Find("Loading_Panel")->SetActive(true);
  Find("Retry")->SetActive(true);
  for (GameObject* object : Canvas::DrawOrder(Engine)) {
    auto* rect = object->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << object->Name();
    Rect world = rect->WorldRect();
    EXPECT_GE(world.X, 0.0f) << object->Name();
    EXPECT_GE(world.Y, 0.0f) << object->Name();
    // The reference screen is 720 x 1280 and its edges count as inside: a background at X 0 with
    // width 720 ends at exactly 720 and passes.
    EXPECT_LE(world.X + world.Width, 720.0f) << object->Name();
    EXPECT_LE(world.Y + world.Height, 1280.0f) << object->Name();
  }
}

// With everything shown at once (the stopped loader with its message, the retry button and the
// late hint), no two widgets side by side cover each other.
TEST_F(PersistentSceneTest, NoTwoWidgetsSideBySideOverlap) {
  StartRealScene();
  Find("DSP")->SetActive(true);
  Find("Loading_Panel")->SetActive(true);
  Find("Retry")->SetActive(true);
  // The comparisons are strict, so widgets that merely touch do not overlap: with a at X 0 and 100
  // wide and b starting at X 100, the test 100 < 100 fails.
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height &&
           b.Y < a.Y + a.Height;
  };
  // Only children of the same parent are compared, because a child is meant to lie on top of its
  // parent. Starting j at i + 1 takes each pair once: three children give 0-1, 0-2 and 1-2.
  for (const char* group : {"StartScreen", "Card", "Loading_Panel", "PlayButton"}) {
    const auto& children = Find(group)->Children();
    for (size_t i = 0; i < children.size(); ++i) {
      for (size_t j = i + 1; j < children.size(); ++j) {
        Rect a = children[i]->GetComponent<RectTransform>()->WorldRect();
        Rect b = children[j]->GetComponent<RectTransform>()->WorldRect();
        EXPECT_FALSE(overlap(a, b))
            << group << ": " << children[i]->Name() << " and " << children[j]->Name();
      }
    }
  }
  // The play icon leads its caption (on the right) and the pair is near the button's middle.
  Rect caption = Find("PlayCaption")->GetComponent<RectTransform>()->WorldRect();
  Rect icon = Find("PlayIcon")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_EQ(Find("PlayCaption")->GetComponent<Text>()->Align, TextAlign::Right);
  EXPECT_LT(caption.X + caption.Width, icon.X);
  Rect button = Find("PlayButton")->GetComponent<RectTransform>()->WorldRect();
  // The icon has to end within the first three quarters of the button. On a button at X 100 that
  // is 400 wide, its right edge must stay below 400.
  EXPECT_LT(icon.X + icon.Width, button.X + button.Width * 0.75f);
}

TEST_F(PersistentSceneTest, QuitAsksFirstOnTheAccountScreenToo) {
  StartRealScene();
  EXPECT_FALSE(Click("Account_Manager", "Quit")) << "no exit before the question";
  ASSERT_TRUE(Click("QuitConfirm", "Ask"));
  EXPECT_TRUE(Find("QuitConfirmPanel")->ActiveInHierarchy());
  ASSERT_TRUE(Click("QuitConfirm", "Stay"));
  EXPECT_FALSE(Find("QuitConfirmPanel")->ActiveInHierarchy());
  ASSERT_TRUE(Click("QuitConfirm", "Ask"));
  EXPECT_TRUE(Click("Account_Manager", "Quit"));
}

TEST_F(PersistentSceneTest, ASisterEditionWithoutALinkHasNoButton) {
  PersistentSceneSettings settings;
  settings.Links.Photos.clear();
  StartRealScene(settings);
  Frames(1);
  EXPECT_FALSE(Find("To_Photos_Mirvela")->ActiveInHierarchy());
  EXPECT_TRUE(Find("To_Classic_Mirvela")->ActiveInHierarchy());
  EXPECT_EQ(Persistent::instance->LinkStore, StoreLinks{}.Store) << "the others as built in";
}

TEST_F(PersistentSceneTest, SkipWithLocalFilesOfflineReachesTheGame) {
  // The files and the missing connection are set up before the scene starts, so the three grids
  // checked at the end are the ones from local storage.
  SeedLocalFiles(3);
  SetOnline(false);
  StartRealScene();
  ASSERT_TRUE(Click("Persistent", "Passe"));
  ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Game"; }));
  EXPECT_EQ(Persistent::instance->levels, test::SomeGrids(3));
  EXPECT_EQ(Persistent::instance->DSP, nullptr) << "the panel went with its scene";
}

TEST_F(PersistentSceneTest, TheRetryButtonOfTheSceneStartsTheLoaderAgain) {
  // With the cloud refusing reads the loader cannot finish. It stops and shows Retry, which is the
  // signal the test waits for.
  Cloud.FailReads("down");
  StartRealScene();
  ASSERT_TRUE(Click("Persistent", "Passe"));
  ASSERT_TRUE(FramesUntil([&] { return Find("Retry")->ActiveInHierarchy(); }));
  EXPECT_EQ(Find("Info")->GetComponent<Text>()->Value, "Error To Loading!!!");

  Cloud.FailReads("");
  // The cloud now has grids to give, so the second run can succeed. Retry alone must carry on to
  // the game, without another press of Passe.
  SeedCloudGrids(3);
  ASSERT_TRUE(Click("DataSaved_Loader", "Retry"));
  ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Game"; }));
}

TEST_F(PersistentSceneTest, ASecondVisitKeepsTheStateAndRebindsTheEntries) {
  SeedLocalFiles(3);
  SetOnline(false);
  StartRealScene();
  // Kept to prove that the second visit goes on with this very object and not with an equal one.
  Persistent* first = Persistent::instance;
  ASSERT_TRUE(Click("Persistent", "Passe"));
  ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Game"; }));

  // Building the scene again must not leave a second Persistent behind: the first stays the
  // instance and is the only one found. Its DSP went null with the old scene, so it has to be
  // bound to the new panel.
  Engine.LoadScene("Persistent");
  Frame();
  EXPECT_EQ(Persistent::instance, first);
  EXPECT_EQ(Engine.FindObjectsOfType<Persistent>().size(), 1u);
  EXPECT_EQ(first->DSP, Find("DSP"));
  EXPECT_EQ(first->levels, test::SomeGrids(3));
  EXPECT_EQ(Persistent::connected, Connected::No);

  // The second visit still carries Connected::No from Passe until Play changes it. The device
  // stays offline here, and the game must be reached all the same.
  first->UserID = "player-1";
  ASSERT_TRUE(Click("Persistent", "Play"));
  EXPECT_EQ(Persistent::connected, Connected::Yes);
  ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "Game"; }));
}

TEST_F(PersistentSceneTest, FirstStartWithTheEmbeddedCloudGetsTheBundledGrids) {
  Result<std::unique_ptr<CloudFile>> file =
      CloudFile::Open(FilePath("/cloud.json"), ZR_ASSET_DIR "/grids/levels.json");
  ASSERT_TRUE(file) << file.ErrorMessage();
  EmbeddedCloud embedded(std::move(file).Value());
  // The engine holds a plain pointer to a local object, which is why the last line of the test
  // puts the fixture's cloud back before embedded is destroyed.
  Engine.services().Cloud = &embedded;
  // No local files are seeded and the device is offline, so the grids have to come from the
  // embedded cloud.
  SetOnline(false);
  StartRealScene({ReadBuiltInProgress(AssetFolder(ZR_ASSET_DIR))});
  ASSERT_TRUE(Click("Persistent", "Passe"));
  ASSERT_TRUE(HeldFramesUntil([&] { return ActiveScene() == "Game"; }));

  Result<Levels> bundled =
      ReadRecord<Levels>(zr::testing::ReadTestFile(ZR_ASSET_DIR "/grids/levels.json"));
  ASSERT_TRUE(bundled);
  EXPECT_EQ(Persistent::instance->levels, bundled.Value());
  // Progress needs an entry for each bundled grid at least, and may hold more.
  EXPECT_GE(Persistent::instance->dataSaver.CharactersSaved.size(), bundled.Value().level.size());
  // The first start must also leave both files on disk for later starts.
  EXPECT_TRUE(HasFile(kGridsFileName));
  EXPECT_TRUE(HasFile(kProgressFileName));
  Engine.services().Cloud = &Cloud;
}

}  // namespace
}  // namespace zr
