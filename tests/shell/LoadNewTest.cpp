/*
 * Runs the LoadNew button against an in-memory cloud and checks what a download does to the grids
 * in memory, the grids file, the progress lists and the button itself. StartGame sets up three
 * local grids with a matching file, and LoadJson stands for the press. Tests then step frames
 * until the button's object is hidden, which marks success, or until the failure is logged. Clouds
 * with held delivery keep the answer back, so that the loading state can be examined.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "shell/CloudReads.h"
#include "shell/LoadNew.h"
#include "shell/ShellFixture.h"
#include "shell/ShellTestGrids.h"

namespace zr {
namespace {

using test::SomeGrids;
using test::SomeGridsJson;

// A test that needs another cloud must put it into the engine's services before pressing the
// button. Cloud contents can be seeded before or after StartGame, as long as the read has not run.
class LoadNewTest : public test::ShellFixture {
 protected:
  // The game screen with three local grids, a fourth announced by the loader.
  void StartGame() {
    StartScene("Game", [this](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      GameObject& button = scene.CreateObject("LoadNewButton");
      Loader = &button.AddComponent<LoadNew>();
      Loader->button = &button.AddComponent<Button>();
      Loader->info = &button.CreateChild("Caption").AddComponent<Text>();
      Loader->sliderObject = &scene.CreateObject("Spinner");
      Loader->sliderObject->SetActive(false);
      State = &state;
    });
    Frame();  // Persistent::Start has reset the indices
    // The state is filled in after the first frame, since values set earlier would be lost to the
    // reset.
    State->levels = SomeGrids(3);
    State->dataSaver =
        ReadRecord<DataSaver>(R"({"CharactersSaved":["0ab","",""],"Points":[4,0,0]})").Value();
    // The indices count from 0: three local grids end at 2, and the announced fourth grid is 3.
    State->OldLastMirvela = 2;
    State->NewLastMirvela = 3;
    // The file holds the same three grids as memory, so a failed download can be checked against
    // both.
    zr::testing::WriteTestFile(GridsFile(), SomeGridsJson(3));
  }
  std::string GridsFile() { return FilePath(kGridsFileName); }
  bool Pressable() { return Loader->button->Interactable; }
  std::string Caption() { return Loader->info->Value; }

  LoadNew* Loader = nullptr;
  Persistent* State = nullptr;
};

TEST_F(LoadNewTest, ADownloadReplacesTheGridsAndHidesTheButton) {
  ASSERT_TRUE(Cloud.Seed({"levels"}, SomeGridsJson(5)));
  StartGame();
  Frame();
  EXPECT_EQ(Caption(), LoadNew::kReadyCaption);
  EXPECT_TRUE(Pressable());

  Loader->LoadJson();
  // No frame has run since the press, so the spinner must be shown by LoadJson itself.
  EXPECT_TRUE(Loader->sliderObject->ActiveSelf());
  ASSERT_TRUE(FramesUntil([&] { return !Loader->gameObject().ActiveSelf(); }));
  EXPECT_EQ(State->levels, SomeGrids(5));
  EXPECT_EQ(zr::testing::ReadTestFile(GridsFile()), SomeGridsJson(5));
  // The old index catches up with the announced 3; it does not become 4, the last index of the
  // five downloaded grids.
  EXPECT_EQ(State->OldLastMirvela, 3);
  EXPECT_EQ(State->NewLastMirvela, 3);
  EXPECT_FALSE(Loader->sliderObject->ActiveSelf());
  // Both progress lists grow from three entries to five, and the existing entries keep their
  // places.
  EXPECT_EQ(State->dataSaver.CharactersSaved, (std::vector<std::string>{"0ab", "", "", "", ""}));
  EXPECT_EQ(State->dataSaver.Points, (std::vector<std::int32_t>{4, 0, 0, 0, 0}));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "successfuly"));
  EXPECT_EQ(Cloud.Reads(), std::vector<std::string>{"levels"});
}

TEST_F(LoadNewTest, ASecondPressWhileLoadingDoesNothing) {
  // With held delivery the read stays open until RunHeld, which leaves time for a second press.
  MemoryCloud held(MemoryCloud::Delivery::Held);
  ASSERT_TRUE(held.Seed({"levels"}, SomeGridsJson(4)));
  Engine.services().Cloud = &held;
  StartGame();
  Loader->LoadJson();
  Frame();
  EXPECT_FALSE(Pressable());
  EXPECT_EQ(Caption(), LoadNew::kLoadingCaption);
  // Calls the handler directly, so the guard inside LoadJson is tested and not just the disabled
  // button.
  Loader->LoadJson();
  Frame();
  EXPECT_EQ(held.Reads().size(), 1u);
  held.RunHeld();
  ASSERT_TRUE(FramesUntil([&] { return !Loader->gameObject().ActiveSelf(); }));
  EXPECT_EQ(State->levels, SomeGrids(4));
}

TEST_F(LoadNewTest, OfflineTheButtonCannotBePressedEvenWhileLoading) {
  MemoryCloud held(MemoryCloud::Delivery::Held);
  Engine.services().Cloud = &held;
  StartGame();
  SetOnline(false);
  Frame();
  EXPECT_EQ(Caption(), LoadNew::kOfflineCaption);
  EXPECT_FALSE(Pressable());
  // The disabled button is bypassed here as well: LoadJson has to refuse by itself when offline.
  Loader->LoadJson();
  EXPECT_TRUE(held.Reads().empty()) << "no download without a connection";

  SetOnline(true);
  // Starts a download that stays held. The offline caption must then win over the loading caption,
  // and the loading caption must return with the connection because the read is still open.
  Loader->LoadJson();
  SetOnline(false);
  Frame();
  EXPECT_EQ(Caption(), LoadNew::kOfflineCaption);
  EXPECT_FALSE(Pressable());
  SetOnline(true);
  Frame();
  EXPECT_EQ(Caption(), LoadNew::kLoadingCaption);
}

// One way for a download to fail. Name becomes the suffix of the test's name, so it must be unique
// and a valid identifier part; Arrange prepares the cloud before the scene starts.
struct DownloadFailure {
  const char* Name;
  std::function<void(MemoryCloud&)> Arrange;
};

class LoadNewFailure : public LoadNewTest, public ::testing::WithParamInterface<DownloadFailure> {};

TEST_P(LoadNewFailure, KeepsTheGridsAndGoesBackToReady) {
  GetParam().Arrange(Cloud);
  StartGame();
  Loader->LoadJson();
  ASSERT_TRUE(FramesUntil([&] { return Log.Contains(LogLevel::Info, "not successfuly"); }));
  // The failure is logged before this frame; the extra frame lets the caption and the button
  // follow.
  Frame();
  EXPECT_EQ(State->levels, SomeGrids(3));
  EXPECT_EQ(zr::testing::ReadTestFile(GridsFile()), SomeGridsJson(3));
  EXPECT_EQ(State->OldLastMirvela, 2);
  EXPECT_TRUE(Loader->gameObject().ActiveSelf());
  EXPECT_FALSE(Loader->sliderObject->ActiveSelf());
  EXPECT_EQ(Caption(), LoadNew::kReadyCaption);
  EXPECT_TRUE(Pressable());
}

// EmptyNode seeds nothing, so the read finds no record. FewerGrids is a well-formed record, but
// its two grids would drop one of the three local ones, so it must be refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cloud, LoadNewFailure,
    ::testing::Values(
        DownloadFailure{"ReadFails", [](MemoryCloud& c) { c.FailReads("timeout"); }},
        DownloadFailure{"EmptyNode", [](MemoryCloud&) {}},
        DownloadFailure{"NotAGridsRecord",
                        [](MemoryCloud& c) { ASSERT_TRUE(c.Seed({"levels"}, R"({"level":7})")); }},
        DownloadFailure{"FewerGrids",
                        [](MemoryCloud& c) { ASSERT_TRUE(c.Seed({"levels"}, SomeGridsJson(2))); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Differs from SmallLevel in its question texts only, so it stays playable yet compares unequal.
Level OtherLevel() {
  Level level = test::SmallLevel();
  level.Questions = {"سؤال آخر", "جواب آخر"};
  return level;
}

// A download keeps every grid the player has: broken new grids come in unplayable, a broken
// version of a local grid leaves the local one, a valid newer version replaces it, and the
// file before the download stays beside the new one.
TEST_F(LoadNewTest, ADownloadKeepsEveryLocalGridAndThePreviousFile) {
  // Grids 2 and 3 stay unchanged, as controls beside the three altered ones.
  Levels cloud = SomeGrids(5);
  cloud.level[0] = OtherLevel();              // a newer version of grid 0
  cloud.level[1].TypeCareaux.pop_back();      // a broken version of grid 1
  cloud.level[4].CareauxToUse.Set(0, "1 9");  // a broken new grid
  ASSERT_TRUE(Cloud.Seed({"levels"}, WriteRecord(cloud)));
  StartGame();
  Loader->LoadJson();
  ASSERT_TRUE(FramesUntil([&] { return !Loader->gameObject().ActiveSelf(); }));

  // The expected result is the cloud's list with only grid 1 taken from the local copy. Grid 4 has
  // no local version to fall back on, so it is kept as downloaded.
  Levels kept = cloud;
  kept.level[1] = test::SmallLevel();
  EXPECT_EQ(State->levels, kept);
  EXPECT_EQ(zr::testing::ReadTestFile(GridsFile()), WriteRecord(kept));
  EXPECT_EQ(zr::testing::ReadTestFile(GridsFile() + ".previous"), SomeGridsJson(3));
  // Entry 0 is the word changed to "1 9": a 2x2 grid has cells 0 to 3, so 9 lies outside it.
  EXPECT_TRUE(Log.ContainsText("grid 4 cannot be played, entry 0: "));
  EXPECT_TRUE(Log.ContainsText("the download breaks grid 1"));
  EXPECT_FALSE(Log.ContainsText("grid 1 cannot be played"));
}

TEST_F(LoadNewTest, ADownloadWithoutAnswerEndsAtTheTimeLimit) {
  MemoryCloud silent(MemoryCloud::Delivery::Held);
  Engine.services().Cloud = &silent;
  StartGame();
  Loader->LoadJson();
  // Stops one second before the limit, and the next step ends one second after it, so the test
  // does not depend on the exact frame.
  RunFor(kCloudReadTimeLimit - 1.0);
  EXPECT_EQ(Caption(), LoadNew::kLoadingCaption);
  RunFor(2.0);
  EXPECT_EQ(Caption(), LoadNew::kReadyCaption);
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "not successfuly"));

  ASSERT_TRUE(silent.Seed({"levels"}, SomeGridsJson(6)));
  silent.RunHeld();  // the late answer is dropped
  // Gives a late answer several frames to arrive before the grids are checked.
  Frames(3);
  EXPECT_EQ(State->levels, SomeGrids(3));
}

TEST_F(LoadNewTest, ShowingTheButtonAgainResetsIt) {
  StartGame();
  // Sets the flags by hand to a state left over from a press. Hiding and showing the object must
  // clear it at once, as no frame runs before the checks.
  Loader->buttonClicked = true;
  Loader->JsonLoaded = false;
  Loader->gameObject().SetActive(false);
  Loader->gameObject().SetActive(true);
  EXPECT_FALSE(Loader->buttonClicked);
  EXPECT_EQ(Caption(), LoadNew::kReadyCaption);
}

}  // namespace
}  // namespace zr
