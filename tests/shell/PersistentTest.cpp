#include <gtest/gtest.h>

#include "data/RecordJson.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"
#include "shell/Persistent.h"
#include "support/FrameStepping.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"
#include "testing/MemoryCloud.h"

namespace zr {
namespace {

// Builds its own headless runtime with no services, so these tests run without a cloud unless a
// derived fixture adds one.
class PersistentTest : public test::FrameStepping {
 protected:
  PersistentTest() : Engine(TestClock, Services{}, RuntimeSettings{Folder.Path(), true}) {
    Drive(Engine);
    test::ResetGameStatics();
    // The builder runs at each load and reads SceneTest then, so a test must set SceneTest before
    // calling Load.
    Engine.RegisterScene("Persistent", [this](Scene& scene) {
      GameObject& dsp = scene.CreateObject("DSP");
      dsp.SetActive(false);
      Persistent& persistent = scene.CreateObject("Persistent").AddComponent<Persistent>();
      persistent.DSP = &dsp;
      persistent.test = SceneTest;
      Built.push_back(&persistent);
    });
    Engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Board"); });
  }
  // Clears the static pointer to an object of this runtime, so the next test does not start with
  // it.
  ~PersistentTest() override { test::ResetGameStatics(); }

  // The frame after the request lets the new scene take over before the test goes on.
  void Load(const char* scene) {
    Engine.LoadScene(scene);
    Frame();
  }

  // Must be declared before Engine, which takes the folder's path in its constructor; members are
  // initialized in declaration order.
  testing::TempFolder Folder;
  Runtime Engine;
  // Needs the zr:: prefix, since a plain Test inside a fixture names the googletest base class.
  zr::Test SceneTest = zr::Test::No;
  // Collects the component of each build, so a second load can be told apart from the registered
  // instance.
  std::vector<Persistent*> Built;
};

TEST_F(PersistentTest, RegistersOnceAndBuildsThePaths) {
  Load("Persistent");
  ASSERT_EQ(Persistent::instance, Built.at(0));
  EXPECT_EQ(Persistent::instance->savedDataPath, Folder.Path() + "/DataSaveddd.json");
  EXPECT_EQ(Persistent::instance->MirvelaDataPath, Folder.Path() + "/mirvelaDadasa.json");
}

TEST_F(PersistentTest, SurvivesSceneChangesAndASecondLoadOfItsScene) {
  Load("Persistent");
  Persistent* first = Persistent::instance;
  first->levels.level.resize(3);
  first->dataSaver.CharactersSaved = {"", "0ab", ""};
  first->dataSaver.Points = {0, 4, 0};
  // Changes the static way of entry from its starting value, so the check after the scene changes
  // means something.
  first->Passe();
  Load("Game");
  Load("Persistent");
  // Proves that the second load did build another object; otherwise an unchanged instance would
  // show nothing.
  ASSERT_EQ(Built.size(), 2u);
  EXPECT_EQ(Persistent::instance, first);
  EXPECT_EQ(first->levels.level.size(), 3u);
  EXPECT_EQ(first->dataSaver.CharactersSaved[1], "0ab");
  EXPECT_EQ(Persistent::connected, Connected::No);
  // The later object built its paths too, but every part uses the registered one.
  EXPECT_EQ(Built[1]->savedDataPath, first->savedDataPath);
}

TEST_F(PersistentTest, PasseAndPlaySetHowThePlayerEnteredAndShowTheLoader) {
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  EXPECT_EQ(Persistent::connected, Connected::NotSelected);
  persistent.Passe();
  EXPECT_EQ(Persistent::connected, Connected::No);
  EXPECT_TRUE(persistent.DSP->ActiveSelf());
  // Hidden again, so that the later check shows that Play itself reveals the loader.
  persistent.DSP->SetActive(false);
  persistent.UserID = "account-id";
  persistent.UserName = "Salma";
  persistent.UserEmail = "salma@example.invalid";
  persistent.Play();
  EXPECT_EQ(Persistent::connected, Connected::Yes);
  EXPECT_TRUE(persistent.DSP->ActiveSelf());
  EXPECT_EQ(persistent.UserID, "account-id");  // no test switch: identity untouched
  EXPECT_EQ(persistent.UserName, "Salma");
}

TEST_F(PersistentTest, PlayInTestModeUsesTheConfiguredIdentity) {
  SceneTest = zr::Test::Yes;
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  persistent.UserID = "account-id";
  persistent.Play();
  EXPECT_EQ(persistent.UserID, persistent.testIdentity.UserID);
  EXPECT_EQ(persistent.UserName, persistent.testIdentity.UserName);
  EXPECT_EQ(persistent.UserEmail, persistent.testIdentity.UserEmail);
}

TEST_F(PersistentTest, SavesExactlyTheRecordsInMemory) {
  LogCapture capture;
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  // Letters outside ASCII make sure that the text is written just as WriteRecord encodes it.
  persistent.dataSaver.CharactersSaved = {"", "0بت0"};
  persistent.dataSaver.Points = {0, 7};
  persistent.SaveDataSavedInGame();
  std::string first = testing::ReadTestFile(persistent.savedDataPath);
  EXPECT_EQ(first, WriteRecord(persistent.dataSaver));
  // A second save must replace the file: appended text would make the contents differ.
  persistent.SaveDataSavedInGame();
  EXPECT_EQ(testing::ReadTestFile(persistent.savedDataPath), first);

  persistent.levels.level.resize(1);
  persistent.levels.level[0].HorizontalCareaux = 2;
  persistent.SaveMirvelaToGame();
  EXPECT_EQ(testing::ReadTestFile(persistent.MirvelaDataPath), WriteRecord(persistent.levels));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "MirvelaData saved in game"));
}

TEST_F(PersistentTest, ProgressChangedSeveralTimesInAFrameIsWrittenOnceAtItsEnd) {
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  persistent.dataSaver.CharactersSaved = {"0ب"};
  persistent.dataSaver.Points = {1};
  persistent.SaveProgressAtFrameEnd();
  EXPECT_FALSE(FileExists(persistent.savedDataPath)) << "written at the frame's end";
  persistent.dataSaver.CharactersSaved = {"تب"};
  persistent.dataSaver.Points = {2};
  persistent.SaveProgressAtFrameEnd();
  EXPECT_TRUE(persistent.ProgressSavePending());
  Frame();
  EXPECT_FALSE(persistent.ProgressSavePending());
  EXPECT_EQ(testing::ReadTestFile(persistent.savedDataPath), WriteRecord(persistent.dataSaver));
}

TEST_F(PersistentTest, APendingProgressSaveIsWrittenWhenItsObjectStops) {
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  persistent.dataSaver.Points = {9};
  persistent.SaveProgressAtFrameEnd();
  persistent.gameObject().SetActive(false);
  EXPECT_EQ(testing::ReadTestFile(persistent.savedDataPath), WriteRecord(persistent.dataSaver));

  persistent.dataSaver.Points = {10};
  persistent.SaveProgressAtFrameEnd();  // no frame would run it: written at once
  EXPECT_EQ(testing::ReadTestFile(persistent.savedDataPath), WriteRecord(persistent.dataSaver));
}

TEST_F(PersistentTest, AFailedSaveIsLoggedAndKeepsTheRecord) {
  LogCapture capture;
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  // The folder does not exist, so the file cannot be created and the save fails.
  persistent.savedDataPath = Folder.Path() + "/missing-folder/DataSaveddd.json";
  persistent.dataSaver.Points = {3};
  persistent.SaveDataSavedInGame();
  EXPECT_TRUE(capture.ContainsText("progress not saved"));
  EXPECT_EQ(persistent.dataSaver.Points, std::vector<int32_t>{3});
}

TEST_F(PersistentTest, ExtendsShortProgressListsToTheGrids) {
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  persistent.levels.level.resize(4);
  // The lists start at different lengths, one and two entries for four grids, so each must be
  // filled up by its own shortfall: three empty strings and two zeros.
  persistent.dataSaver.CharactersSaved = {"x"};
  persistent.dataSaver.Points = {5, 6};
  persistent.ExtendProgressToGrids();
  EXPECT_EQ(persistent.dataSaver.CharactersSaved, (std::vector<std::string>{"x", "", "", ""}));
  EXPECT_EQ(persistent.dataSaver.Points, (std::vector<int32_t>{5, 6, 0, 0}));
}

class PersistentCloudTest : public PersistentTest {
 protected:
  // The base constructor has already built the engine without a cloud, so the pointer is added
  // afterwards. It must be in place before a test starts a read.
  PersistentCloudTest() { EngineServices().Cloud = &Cloud; }
  Services& EngineServices() { return Engine.services(); }
  // Answers are produced on another thread. WaitIdle waits for that thread, and the following
  // frame hands the result to the game.
  MemoryCloud Cloud{MemoryCloud::Delivery::Worker};
};

TEST_F(PersistentCloudTest, LoadDataSaverTakesTheUsersCloudRecord) {
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  persistent.UserID = "u1";
  // A value unlike the stored one, so the test can see the moment the record is replaced.
  persistent.dataSaver.Points = {1};
  DataSaver stored{{"", "0ab"}, {0, 9}};
  ASSERT_TRUE(Cloud.Seed({"New_Data_Saved", "u1"}, WriteRecord(stored)).Ok());
  persistent.LoadDataSaver();
  Cloud.WaitIdle();
  EXPECT_EQ(persistent.dataSaver.Points, std::vector<int32_t>{1});  // handed over next frame
  Frame();
  EXPECT_EQ(persistent.dataSaver, stored);
  EXPECT_FALSE(FileExists(persistent.savedDataPath));  // nothing written here
}

TEST_F(PersistentCloudTest, LoadDataSaverKeepsTheRecordWhenTheCloudHasNoneOrFails) {
  Load("Persistent");
  Persistent& persistent = *Persistent::instance;
  persistent.UserID = "nobody";
  persistent.dataSaver.Points = {4};
  // The order matters: waiting first makes sure the answer is ready, so a single frame is enough
  // to deliver it.
  auto load_and_settle = [&] {
    persistent.LoadDataSaver();
    Cloud.WaitIdle();
    Frame();
  };
  // Nothing has been seeded for this user yet, so this is the case of a missing record.
  load_and_settle();
  EXPECT_EQ(persistent.dataSaver.Points, std::vector<int32_t>{4});
  // Valid JSON, but a string where a record is expected, so reading it as progress fails.
  ASSERT_TRUE(Cloud.Seed({"New_Data_Saved", "nobody"}, "\"not a record\"").Ok());
  load_and_settle();
  EXPECT_EQ(persistent.dataSaver.Points, std::vector<int32_t>{4});
  Cloud.FailReads("offline");
  load_and_settle();
  EXPECT_EQ(persistent.dataSaver.Points, std::vector<int32_t>{4});
}

}  // namespace
}  // namespace zr
