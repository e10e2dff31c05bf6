#include <gtest/gtest.h>

#include "data/RecordJson.h"
#include "shell/ShellFixture.h"
#include "shell/ShellTestGrids.h"
#include "shell/Uploader.h"

namespace zr {
namespace {

class UploaderTest : public test::ShellFixture {
 protected:
  void StartAuthoring() {
    StartScene("Authoring", [this](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.mirvelaToUpload = "12";
      state.message.Not = "شبكات جديدة";
      Upload = &scene.CreateObject("Uploader").AddComponent<Uploader>();
      Upload->AuthoringFile = Folder / "grid.json";
    });
    Frame();
  }
  Uploader* Upload = nullptr;
};

TEST_F(UploaderTest, PublishesTheAuthoringGridAsOneLevel) {
  zr::testing::WriteTestFile(Folder / "grid.json", WriteRecord(test::SmallMirvela()));
  ASSERT_TRUE(Cloud.Seed({"levels"}, test::SomeGridsJson(12)));
  StartAuthoring();
  EXPECT_EQ(Upload->reference, &Cloud);
  ASSERT_TRUE(Upload->CallOperation("ChargerMirvela"));
  EXPECT_EQ(Upload->mirvela, test::SmallMirvela());
  ASSERT_TRUE(Upload->CallOperation("SaveMirvelaToCloud"));

  EXPECT_EQ(Upload->level, test::SmallLevel());
  ASSERT_EQ(Cloud.Writes().size(), 1u);
  EXPECT_EQ(Cloud.Writes()[0].Path, "levels/level/12");
  EXPECT_EQ(Cloud.Writes()[0].Json, WriteRecord(test::SmallLevel()));
  Result<Levels> stored = ReadRecord<Levels>(Cloud.Peek({"levels"}));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored.Value(), test::SomeGrids(13)) << "grid 12 added, the others untouched";
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Level 12 added to the cloud database"));
}

TEST_F(UploaderTest, AnUnreadableFileLeavesNothingToPublish) {
  zr::testing::WriteTestFile(Folder / "grid.json", WriteRecord(test::SmallMirvela()));
  StartAuthoring();
  Upload->ChargerMirvela();
  zr::testing::WriteTestFile(Folder / "grid.json", "{broken");
  Upload->ChargerMirvela();
  EXPECT_EQ(Upload->mirvela, Mirvela{});
  EXPECT_TRUE(Log.ContainsText("authoring grid not read"));
  Upload->SaveMirvelaToCloud();
  EXPECT_TRUE(Cloud.Writes().empty());
  EXPECT_TRUE(Log.ContainsText("Level 12 not added to the cloud database: refused grid"));
}

TEST_F(UploaderTest, PublishesTheMessageAndLogsAFailedWrite) {
  StartAuthoring();
  Upload->SaveMessage();
  EXPECT_EQ(Cloud.Peek({"Message"}), R"({"Not":"شبكات جديدة"})");
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Message added to the cloud database"));

  Cloud.FailWrites("permission denied");
  Upload->SaveMessage();
  EXPECT_TRUE(
      Log.Contains(LogLevel::Error, "Message not added to the cloud database: permission denied"));
}

}  // namespace
}  // namespace zr
