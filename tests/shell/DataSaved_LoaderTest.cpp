/*
 * Runs the loader frame by frame from the Persistent scene and checks what it leaves in the state,
 * the files, the log and on screen. Passe enters without sign-in and Play as signed in; the
 * progress search comes first, then the grids, then the check for one newer grid, after which the
 * Game scene opens. Grids on hand let the loader go on through cloud trouble, while a failed read
 * of something it still needs stops it with Retry. StartPersistent must come before the first use
 * of State(), and a test that swaps a service for a local object puts the fixture's own back at
 * its end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "shell/CloudReads.h"
#include "shell/DataSaved_Loader.h"
#include "shell/LoaderFixture.h"
#include "shell/Persistent.h"
#include "shell/ShellTestGrids.h"

namespace zr {
namespace {

using test::kBuiltInProgress;
using test::kCloudProgress;
using test::kSavedProgress;
using test::LoaderTest;
using test::SomeGrids;
using test::SomeGridsJson;

TEST_F(LoaderTest, RetryButtonAndInfoAreHiddenWhileLoading) {
  // A held network leaves the probe unanswered, which keeps the loader at work for as long as the
  // checks need.
  FakeNetwork silent(FakeNetwork::Delivery::Held);
  Engine.services().Net = &silent;
  StartPersistent();
  SeedLocalFiles(3);
  State().Passe();
  EXPECT_TRUE(Loader->Loading_Panel->ActiveSelf());
  Frames(3);
  EXPECT_FALSE(Retry->ActiveSelf());
  EXPECT_EQ(InfoText(), "");
  EXPECT_EQ(ActiveScene(), "Persistent");
  // The engine holds a plain pointer and the local network dies with this scope, so the fixture's
  // own must be back before the test returns.
  Engine.services().Net = &Net;
}

TEST_F(LoaderTest, LocalFilesOfflineOpensGameWithoutTheNewGridCheck) {
  StartPersistent();
  SeedLocalFiles(3);
  SetOnline(false);
  State().Passe();
  ASSERT_TRUE(ReachGame());
  // Zero means that the check never ran: with three local grids it would have set OldLastMirvela
  // to 2.
  EXPECT_EQ(State().OldLastMirvela, 0);
  EXPECT_EQ(State().NewLastMirvela, 0);
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_EQ(WriteRecord(State().dataSaver), kSavedProgress);
  EXPECT_TRUE(Cloud.Reads().empty());
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "DataSaved Exist"));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "DataSaved Loaded from app"));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Mirvela Exist"));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Internet Not Exist"));
}

struct NewGridCase {
  const char* Name;
  bool CloudHasNext;
  // Three local grids end at index 2, so the value is 3 when the cloud has a next grid and stays 2
  // when it has none.
  int ExpectedNew;
};

class NewGridCheck : public LoaderTest, public ::testing::WithParamInterface<NewGridCase> {};

TEST_P(NewGridCheck, AsksOnlyForTheGridAfterTheLastLocalOne) {
  StartPersistent();
  SeedLocalFiles(3);
  if (GetParam().CloudHasNext) {
    // Even with five grids in the cloud the expected index is 3 and not 4, because the check looks
    // one grid ahead and no further.
    ASSERT_TRUE(Cloud.Seed({"levels"}, SomeGridsJson(5)));  // grids 3 and 4 are new
  }
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(State().OldLastMirvela, 2);
  EXPECT_EQ(State().NewLastMirvela, GetParam().ExpectedNew);
  // Comparing the whole list also rules out a read of the full "levels" record, which would be a
  // download.
  EXPECT_EQ(Cloud.Reads(), std::vector<std::string>{"levels/level/3"});
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "OldLastMirvela Setuped"));
  EXPECT_TRUE(Log.Contains(
      LogLevel::Info, GetParam().CloudHasNext ? "New mirvela to load" : "No New mirvela to load"));
  EXPECT_EQ(State().levels, SomeGrids(3)) << "the check does not download";
}

INSTANTIATE_TEST_SUITE_P(Cloud, NewGridCheck,
                         ::testing::Values(NewGridCase{"NextGridExists", true, 3},
                                           NewGridCase{"NoNextGrid", false, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The cloud holds each answer until RunHeld, so the test can look at the files between two steps
// and prove their order.
TEST_F(LoaderTest, EnteringWithoutSignInWritesTheBuiltInProgressBeforeTheGridsSearch) {
  Engine.services().Cloud = nullptr;
  MemoryCloud held(MemoryCloud::Delivery::Held);
  ASSERT_TRUE(held.Seed({"levels"}, SomeGridsJson(3)));
  Engine.services().Cloud = &held;
  StartPersistent();
  State().Passe();
  ASSERT_TRUE(FramesUntil([&] { return !held.Reads().empty(); }));
  EXPECT_EQ(held.Reads(), std::vector<std::string>{"levels"});
  EXPECT_EQ(ReadFile(kProgressFileName), kBuiltInProgress) << "written before the grids read";
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "DataSaved Not Exist"));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "DataSaved Loaded from file"));
  EXPECT_EQ(Probes(), 0) << "no probe before the progress";

  held.RunHeld();
  ASSERT_TRUE(FramesUntil([&] { return Probes() > 0; }));
  EXPECT_EQ(ReadFile(kGridsFileName), SomeGridsJson(3)) << "grids saved before the probe";
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "MirvelaData saved in game"));
  // The new-grid check is held as well, so RunHeld has to be called on each turn. Asking for 0
  // means that nothing was still waiting when the game opened.
  ASSERT_TRUE(FramesUntil([&] { return held.RunHeld() == 0 && ActiveScene() == "Game"; }));
  // The three grids just saved end at index 2 and the cloud has no grid 3, so the check finds
  // nothing newer.
  EXPECT_EQ(State().NewLastMirvela, 2);
  Engine.services().Cloud = &Cloud;
}

// Without sign-in the built-in progress is written to the file; here it stays in memory only, so
// no local file can later pass for the player's own record.
TEST_F(LoaderTest, SignedInWithoutCloudRecordUsesTheBuiltInProgressAndWritesNoFile) {
  StartPersistent();
  SeedCloudGrids(3);
  State().UserID = "player-1";
  State().Play();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(WriteRecord(State().dataSaver), kBuiltInProgress);
  EXPECT_FALSE(HasFile(kProgressFileName));
  EXPECT_EQ(Cloud.Reads()[0], "New_Data_Saved/player-1");
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Internet Exist"));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "New_Data_Saved Not Exist"));
}

TEST_F(LoaderTest, SignedInTakesTheCloudRecordAndSavesIt) {
  StartPersistent();
  SeedCloudGrids(2);
  ASSERT_TRUE(Cloud.Seed({"New_Data_Saved", "player-1"}, kCloudProgress));
  State().UserID = "player-1";
  State().Play();
  ASSERT_TRUE(ReachGame());
  // The record is compared in the file and in the state, since either could be right without the
  // other.
  EXPECT_EQ(ReadFile(kProgressFileName), kCloudProgress);
  EXPECT_EQ(WriteRecord(State().dataSaver), kCloudProgress);
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "New_Data_Saved Exist"));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "New_Data_Saved Loaded"));
}

TEST_F(LoaderTest, SignedInWithoutAUserIdLooksForNoCloudRecord) {
  StartPersistent();
  SeedCloudGrids(3);
  State().Play();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(WriteRecord(State().dataSaver), kBuiltInProgress);
  EXPECT_FALSE(HasFile(kProgressFileName));
  EXPECT_TRUE(Log.ContainsText("no user ID"));
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix, made on each read.
  for (const std::string& read : Cloud.Reads())
    EXPECT_EQ(read.rfind("New_Data_Saved", 0), std::string::npos);
}

// The node is valid JSON, but CharactersSaved is a number and not a list. A record that was read
// but is unusable gives the built-in progress, whereas a failed read stops the loader.
TEST_F(LoaderTest, ABadCloudProgressNodeFallsBackToTheBuiltInProgress) {
  StartPersistent();
  SeedCloudGrids(3);
  ASSERT_TRUE(Cloud.Seed({"New_Data_Saved", "player-1"}, R"({"CharactersSaved":7})"));
  State().UserID = "player-1";
  State().Play();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(WriteRecord(State().dataSaver), kBuiltInProgress);
  EXPECT_TRUE(Log.ContainsText("New_Data_Saved is not a progress record"));
  // The bad node must be left as it was: the fallback may not overwrite what the cloud holds for
  // this player.
  EXPECT_EQ(Cloud.Peek({"New_Data_Saved", "player-1"}), R"({"CharactersSaved":7})");
}

TEST_F(LoaderTest, SignedInOfflineStopsWithRetryThatStartsAgain) {
  StartPersistent();
  SeedCloudGrids(3);
  State().UserID = "player-1";
  SetOnline(false);
  State().Play();
  ASSERT_TRUE(ReachStop());
  EXPECT_EQ(InfoText(), "Internet Not Exist!!!");
  EXPECT_TRUE(Retry->ActiveSelf());
  Frames(60);
  EXPECT_EQ(ActiveScene(), "Persistent") << "stopped, not going on by itself";
  // No read was even tried, so the probe comes before the search for the cloud progress.
  EXPECT_TRUE(Cloud.Reads().empty());

  SetOnline(true);
  // Reaches Retry through its name, where the other tests call the method directly.
  ASSERT_TRUE(Loader->CallOperation("Retry"));
  EXPECT_FALSE(Retry->ActiveSelf());
  EXPECT_EQ(InfoText(), "");
  ASSERT_TRUE(ReachGame());
}

// A failed read says nothing about whether a record exists, so the loader stops and does not start
// the player on built-in progress. The file must not be written either.
TEST_F(LoaderTest, AFailedCloudProgressReadStopsWithRetry) {
  StartPersistent();
  SeedCloudGrids(3);
  State().UserID = "player-1";
  Cloud.FailReads("server error");
  State().Play();
  ASSERT_TRUE(ReachStop());
  EXPECT_EQ(InfoText(), "Error To Loading!!!");
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "New_Data_Saved Exist But we cant load it!!"));
  EXPECT_FALSE(HasFile(kProgressFileName));

  // An empty text ends the failure, so the reads after Retry are answered normally.
  Cloud.FailReads("");
  Loader->Retry();
  ASSERT_TRUE(ReachGame());
}

// The read of the grids fails in one of the ways the cloud can fail.
struct GridsFailure {
  const char* Name;
  // Runs on the fixture's cloud after the scene has started and before Passe, so the first grids
  // read already meets the failure.
  std::function<void(MemoryCloud&)> Arrange;
  // A part of the log text that tells the three failures apart; on screen they give the same
  // message.
  const char* Logged;
};

class CloudGridsFailure : public LoaderTest, public ::testing::WithParamInterface<GridsFailure> {};

TEST_P(CloudGridsFailure, StopsWithErrorAndRetryWithoutWritingTheGridsFile) {
  StartPersistent();
  GetParam().Arrange(Cloud);
  State().Passe();
  ASSERT_TRUE(ReachStop());
  EXPECT_EQ(InfoText(), "Error To Loading!!!");
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_FALSE(HasFile(kGridsFileName));
  EXPECT_TRUE(State().levels.level.empty());
  EXPECT_TRUE(Log.ContainsText(GetParam().Logged));

  // The same recovery serves the three cases: clearing the failure matters to the first, and
  // seeding replaces the empty or bad node of the others.
  Cloud.FailReads("");
  SeedCloudGrids(3);
  Loader->Retry();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(ReadFile(kGridsFileName), SomeGridsJson(3));
}

// EmptyNode arranges nothing because an unseeded cloud is the case itself: the read succeeds and
// brings no data.
INSTANTIATE_TEST_SUITE_P(
    Cloud, CloudGridsFailure,
    ::testing::Values(
        GridsFailure{"ReadFails", [](MemoryCloud& c) { c.FailReads("connection reset"); },
                     "connection reset"},
        GridsFailure{"EmptyNode", [](MemoryCloud&) {}, "the node is empty"},
        GridsFailure{"NotAGridsRecord",
                     [](MemoryCloud& c) { ASSERT_TRUE(c.Seed({"levels"}, R"({"level":"no"})")); },
                     "not a Levels record"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoaderTest, ACloudThatNeverAnswersStopsAtTheTimeLimit) {
  MemoryCloud silent(MemoryCloud::Delivery::Held);
  Engine.services().Cloud = &silent;
  StartPersistent();
  State().Passe();
  Frames(2);
  ASSERT_EQ(silent.Reads(), std::vector<std::string>{"levels"});
  // The loader is checked a second before the limit and again about a second after it, which
  // leaves room for the two frames already run.
  RunFor(kCloudReadTimeLimit - 1.0);
  EXPECT_FALSE(Loader->Stopped());
  RunFor(2.0);
  EXPECT_TRUE(Loader->Stopped());
  EXPECT_EQ(InfoText(), "Error To Loading!!!");
  EXPECT_TRUE(Log.ContainsText("the read timed out"));

  // The late answer changes nothing.
  ASSERT_TRUE(silent.Seed({"levels"}, SomeGridsJson(3)));
  // The answer released here belongs to a search that has ended. Taking it would fill the grids
  // and open the game behind the error message.
  silent.RunHeld();
  Frames(5);
  EXPECT_TRUE(State().levels.level.empty());
  EXPECT_EQ(ActiveScene(), "Persistent");
  Engine.services().Cloud = &Cloud;
}

TEST_F(LoaderTest, AProbeThatNeverAnswersCountsAsOffline) {
  StartPersistent();
  FakeNetwork silent(FakeNetwork::Delivery::Held);
  Engine.services().Net = &silent;
  SeedLocalFiles(3);
  State().Passe();
  // Just under the limit the loader must still wait; the ReachGame call after it allows for the
  // remaining second and the steps that follow.
  RunFor(DataSaved_Loader::kProbeTimeLimit - 1.0);
  EXPECT_EQ(ActiveScene(), "Persistent");
  ASSERT_TRUE(ReachGame(120));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Internet Not Exist"));
  EXPECT_EQ(State().NewLastMirvela, 0);
  Engine.services().Net = &Net;
}

// The grids on hand are enough to play: a check for a newer grid that fails or never ends
// counts as "no new grid", and a slow one offers Retry and play at once.
TEST_F(LoaderTest, AFailedOrSilentNewGridCheckOpensTheGameWithNoNewGrid) {
  MemoryCloud held(MemoryCloud::Delivery::Held);
  Engine.services().Cloud = &held;
  StartPersistent();
  GameObject& play_local = Loader->gameObject().CreateChild("PlayLocal");
  play_local.SetActive(false);
  Loader->PlayLocalButton = &play_local;
  SeedLocalFiles(3);
  State().Passe();
  ASSERT_TRUE(FramesUntil([&] { return !held.Reads().empty(); }));
  EXPECT_EQ(held.Reads(), std::vector<std::string>{"levels/level/3"});
  // Time is run in three parts: before the slow mark nothing is offered, just past it both buttons
  // appear, and past the read limit the game opens without a press.
  RunFor(DataSaved_Loader::kSlowReadSeconds - 1.0);
  EXPECT_FALSE(Retry->ActiveSelf());
  RunFor(2.0);
  EXPECT_TRUE(Loader->OffersWayOut());
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_TRUE(play_local.ActiveSelf());
  RunFor(kCloudReadTimeLimit);
  ASSERT_TRUE(ReachGame());
  EXPECT_TRUE(Log.ContainsText("the check for a new mirvela timed out"));
  EXPECT_EQ(State().OldLastMirvela, 2);
  // A check that timed out still sets both indices to the last local grid; choosing to play with
  // the local grids while it hangs leaves them at 0.
  EXPECT_EQ(State().NewLastMirvela, 2);
  Engine.services().Cloud = &Cloud;
}

TEST_F(LoaderTest, AFailedNewGridCheckOpensTheGameAtOnce) {
  StartPersistent();
  SeedLocalFiles(3);
  Cloud.FailReads("unavailable");
  State().Passe();
  ASSERT_TRUE(ReachGame());
  // The cause given by the cloud is carried into the log, at Error level although the game opens.
  EXPECT_TRUE(Log.Contains(LogLevel::Error, "the check for a new mirvela failed: unavailable"));
  EXPECT_EQ(State().NewLastMirvela, State().OldLastMirvela);
}

TEST_F(LoaderTest, ACorruptProgressFileIsSetAsideAndTreatedAsMissing) {
  StartPersistent();
  // The text breaks off inside its list, as a half-written file would.
  SaveFile(kProgressFileName, "{\"CharactersSaved\":[\"0a\"");
  SaveFile(kGridsFileName, SomeGridsJson(3));
  SetOnline(false);
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_TRUE(HasSetAside(kProgressFileName));
  // The damaged text is kept aside and the built-in progress takes its place, just as on a start
  // with no progress file.
  EXPECT_EQ(ReadFile(kProgressFileName), kBuiltInProgress);
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "DataSaved Not Exist"));
  bool error_logged = false;
  for (const LogLine& line : Log.Lines()) error_logged |= line.Level == LogLevel::Error;
  EXPECT_TRUE(error_logged);
}

class BadGridsFile : public LoaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadGridsFile, IsSetAsideAndReplacedFromTheCloud) {
  StartPersistent();
  SaveFile(kProgressFileName, kSavedProgress);
  SaveFile(kGridsFileName, GetParam());
  SeedCloudGrids(3);
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_TRUE(HasSetAside(kGridsFileName));
  EXPECT_EQ(ReadFile(kGridsFileName), SomeGridsJson(3));
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Mirvela Not Exist"));
}

// Spoils entry 0 of grid 0 and leaves grid 1 intact, so a test can see that the trouble is pinned
// on one grid alone.
Levels BrokenGrids() {
  Levels grids = SomeGrids(2);
  grids.level[0].Answers.Set(0, "من ");
  return grids;
}

// The texts fail at different depths: the first is not JSON, the last is a list where a record is
// expected, and the one with an empty "level" is well formed but holds no grid, which counts as
// bad too.
INSTANTIATE_TEST_SUITE_P(Files, BadGridsFile,
                         ::testing::Values("not json", R"({"level":[{"TypeCareaux":3}]})",
                                           R"({"level":[]})", "[]"));

// One broken grid costs the player that grid only: the record is kept, the grid is logged and
// the board refuses to open it.
TEST_F(LoaderTest, AGridsFileWithABrokenGridKeepsEveryGrid) {
  StartPersistent();
  SaveFile(kProgressFileName, kSavedProgress);
  SaveFile(kGridsFileName, WriteRecord(BrokenGrids()));
  // The cloud offers three sound grids, so replacing the local record by mistake would show up as
  // three grids where two are expected.
  SeedCloudGrids(3);
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_FALSE(HasSetAside(kGridsFileName));
  EXPECT_EQ(State().levels, BrokenGrids());
  EXPECT_TRUE(Log.ContainsText("grid 0 cannot be played, entry 0: "));
  EXPECT_FALSE(Log.ContainsText("grid 1 cannot be played"));
}

TEST_F(LoaderTest, AFirstStartKeepsACloudRecordWithABrokenGrid) {
  StartPersistent();
  ASSERT_TRUE(Cloud.Seed({"levels"}, WriteRecord(BrokenGrids())));
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(State().levels, BrokenGrids());
  // The record is saved with its broken grid unchanged, so grid numbers stay the same in the
  // cloud, in the file and in memory.
  EXPECT_EQ(ReadFile(kGridsFileName), WriteRecord(BrokenGrids()));
  EXPECT_TRUE(Log.ContainsText("grid 0 cannot be played, entry 0: "));
}

TEST_F(LoaderTest, AVisitWithProgressInMemoryGoesOnWithTheGrids) {
  StartPersistent();
  SaveFile(kGridsFileName, SomeGridsJson(3));
  State().dataSaver = ReadRecord<DataSaver>(kCloudProgress).Value();  // read at sign-in
  // A progress search for a signed-in player stops when offline, so reaching the game shows that
  // it did not run.
  SetOnline(false);
  State().Play();
  ASSERT_TRUE(ReachGame());
  EXPECT_FALSE(HasFile(kProgressFileName)) << "the progress search is skipped";
  EXPECT_EQ(State().levels, SomeGrids(3));
}

// One stored entry against three grids: entry 0 keeps "0abc" and 7, and entries 1 and 2 are added
// as an empty line and 0 points.
TEST_F(LoaderTest, ProgressShorterThanTheGridsIsExtended) {
  StartPersistent();
  SaveFile(kProgressFileName, R"({"CharactersSaved":["0abc"],"Points":[7]})");
  SaveFile(kGridsFileName, SomeGridsJson(3));
  SetOnline(false);
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(State().dataSaver.CharactersSaved, (std::vector<std::string>{"0abc", "", ""}));
  EXPECT_EQ(State().dataSaver.Points, (std::vector<std::int32_t>{7, 0, 0}));
}

// With no grids in memory a bad cloud record stops the loader; with two from an earlier visit it
// goes on and leaves them untouched.
TEST_F(LoaderTest, BadCloudGridsKeepTheGridsAlreadyInMemory) {
  StartPersistent();
  SaveFile(kProgressFileName, kSavedProgress);
  State().levels = SomeGrids(2);  // from an earlier visit of this run; no grids file
  ASSERT_TRUE(Cloud.Seed({"levels"}, R"({"level":[{"HorizontalCareaux":"wide"}]})"));
  SetOnline(false);
  State().Passe();
  ASSERT_TRUE(ReachGame());
  EXPECT_EQ(State().levels, SomeGrids(2));
  EXPECT_FALSE(HasFile(kGridsFileName)) << "a refused record is never saved";
}

class HeadlessLoaderTest : public LoaderTest {
 protected:
  // The held cloud plays the slow server, and the headless flag is what lifts the read limit in
  // the test below.
  HeadlessLoaderTest() : LoaderTest(MemoryCloud::Delivery::Held, /*headless=*/true) {}
};

TEST_F(HeadlessLoaderTest, WaitsForASlowAnswerHoweverManyFramesRun) {
  StartPersistent();
  SeedCloudGrids(3);
  State().Passe();
  // Headless frames are not tied to real time, so three whole limits of frame time may pass
  // without meaning that the cloud is silent.
  RunFor(3 * kCloudReadTimeLimit);  // frames racing ahead of a real answer
  EXPECT_FALSE(Loader->Stopped());
  Cloud.RunHeld();
  ASSERT_TRUE(FramesUntil([&] {
    Cloud.RunHeld();
    return ActiveScene() == "Game";
  }));
  EXPECT_EQ(State().levels, SomeGrids(3));
}

class LoaderOnWorkerTest : public LoaderTest {
 protected:
  LoaderOnWorkerTest() : LoaderTest(MemoryCloud::Delivery::Worker) {}
};

TEST_F(LoaderOnWorkerTest, FirstStartWithAnswersFromAnotherThread) {
  StartPersistent();
  SeedCloudGrids(4);
  ASSERT_TRUE(Cloud.Seed({"New_Data_Saved", "player-1"}, kCloudProgress));
  State().UserID = "player-1";
  State().Play();
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Waiting for the worker before looking at the scene lets its answer arrive ahead of the
        // next frame, so the frames cannot use up the bound of 600 while it is still busy.
        Cloud.WaitIdle();
        return ActiveScene() == "Game";
      },
      600));
  EXPECT_EQ(State().levels, SomeGrids(4));
  EXPECT_EQ(State().dataSaver.CharactersSaved.size(), 4u);
  // Four grids end at index 3 and the cloud has no grid 4, so both indices agree.
  EXPECT_EQ(State().OldLastMirvela, 3);
  EXPECT_EQ(State().NewLastMirvela, 3);
}

}  // namespace
}  // namespace zr
