#include <gtest/gtest.h>

#include "account/LogManager.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Text.h"
#include "shell/ShellFixture.h"
#include "shell/StorageWarnings.h"

namespace zr {
namespace {

class StorageWarningsTest : public test::ShellFixture {
 protected:
  StorageWarningsTest() { ResetStorageAlerts(); }
  ~StorageWarningsTest() override { ResetStorageAlerts(); }

  void StartScene() {
    ShellFixture::StartScene("Persistent", [this](Scene& scene) {
      scene.CreateObject("Persistent").AddComponent<StorageWarnings>();
      GameObject& line = scene.CreateObject("WarningLine");
      Line = &line.AddComponent<LogManager>();
      Line->_warningText = &line.CreateChild("WarningText").AddComponent<Text>();
    });
  }
  std::string Shown() { return Line->ShownText(); }

  LogManager* Line = nullptr;
};

TEST_F(StorageWarningsTest, EachKindIsShownOnceInTurn) {
  RaiseStorageAlert(StorageAlert::NotSaved);  // before the scene: waits for the line
  StartScene();
  Frame();
  EXPECT_EQ(Shown(), ShapeArabic(StorageWarnings::kNotSaved));
  RaiseStorageAlert(StorageAlert::MovedAside);
  RaiseStorageAlert(StorageAlert::NotSaved);  // the same kind again: not shown again
  Frames(30);
  EXPECT_EQ(Shown(), ShapeArabic(StorageWarnings::kNotSaved)) << "the first one keeps its time";

  RunFor(LogManager::kShownSeconds + 0.1);
  EXPECT_EQ(Shown(), ShapeArabic(StorageWarnings::kMovedAside));
  RunFor(LogManager::kShownSeconds + 0.1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(StorageWarningsTest, AProgressThatCannotBeSavedIsShown) {
  StartScene();
  Persistent& state = Engine.ActiveScene()->CreateObject("State").AddComponent<Persistent>();
  Frame();
  state.savedDataPath = FilePath("/no-such-folder/DataSaveddd.json");
  state.SaveDataSavedInGame();
  Frame();
  EXPECT_EQ(Shown(), ShapeArabic(StorageWarnings::kNotSaved));
  EXPECT_TRUE(Log.ContainsText("progress not saved"));
}

}  // namespace
}  // namespace zr
