// The loader and the new-grids download against a cloud on 127.0.0.1 that fails the way real
// ones do, through the game's HTTP cloud client: a broken cloud never locks the player out of
// the grids they have, nor shrinks them.
#include <gtest/gtest.h>

#include "data/RecordJson.h"
#include "platform/cloud/HttpCloud.h"
#include "shell/LoadNew.h"
#include "shell/LoaderFixture.h"
#include "support/FaultyCloud.h"

namespace zr {
namespace {

using test::SomeGrids;
using test::SomeGridsJson;
using Fault = zr::testing::FaultyCloud::Fault;

// Puts an HttpCloud aimed at Faulty in place of the cloud the loader would otherwise use, so each
// read in these tests crosses a real connection. Faulty is declared before Http and so outlives
// it, which the client needs while it holds the server's address.
class CloudFaults : public test::LoaderTest {
 protected:
  void SetUp() override {
    CloudSettings settings;
    settings.ConnectTimeoutSeconds = 5.0;
    settings.TotalTimeoutSeconds = 5.0;
    // With one try per read, a single broken answer is the final outcome; more tries would stretch
    // the waits below.
    settings.ReadTries = 1;
    Result<std::unique_ptr<HttpCloud>> http = HttpCloud::Open(Faulty.Base(), settings);
    ASSERT_TRUE(http) << http.ErrorMessage();
    Http = std::move(http).Value();
    // The engine gets a bare pointer while Http keeps ownership, so Http must stay alive as long
    // as frames may read from the cloud.
    Engine.services().Cloud = Http.get();
  }
  void TearDown() override {
    Faulty.Stop();  // lets a hanging answer go first, so the client is not left waiting
    Http.reset();
  }
  bool HeldReachGame() {
    return HeldFramesUntil([this] { return ActiveScene() == "Game"; });
  }

  zr::testing::FaultyCloud Faulty;
  std::unique_ptr<HttpCloud> Http;
};

class NewGridCheckFault : public CloudFaults, public ::testing::WithParamInterface<Fault> {};

TEST_P(NewGridCheckFault, CountsAsNoNewGridAndOpensTheGame) {
  // A valid grid is put at the path before it is broken. If the loader took the answer,
  // NewLastMirvela would become 3, so the 2 expected below comes from the fault and not from an
  // absent grid.
  Faulty.Serve("levels/level/3", WriteRecord(test::SmallLevel()));
  Faulty.Break("levels/level/3", GetParam());
  StartPersistent();
  SeedLocalFiles(3);
  State().Passe();
  ASSERT_TRUE(HeldReachGame());
  // The index alone looks the same as when the cloud simply has no newer grid; this line tells a
  // failed check from that case.
  EXPECT_TRUE(Log.ContainsText("the check for a new mirvela failed: "));
  EXPECT_EQ(State().OldLastMirvela, 2);
  EXPECT_EQ(State().NewLastMirvela, 2);
  EXPECT_EQ(State().levels, SomeGrids(3));
}

// A fault added to the values needs a case of its own: the default branch would name it
// MidwayClose too, and gtest wants unique names within a suite.
INSTANTIATE_TEST_SUITE_P(Faults, NewGridCheckFault,
                         ::testing::Values(Fault::ServerError, Fault::Garbage, Fault::MidwayClose),
                         [](const auto& info) {
                           switch (info.param) {
                             case Fault::ServerError:
                               return "ServerError";
                             case Fault::Garbage:
                               return "Garbage";
                             default:
                               return "MidwayClose";
                           }
                         });

TEST_F(CloudFaults, AHangingCheckOffersRetryAndPlayWithTheLocalGrids) {
  Faulty.Break("levels/level/3", Fault::Hang);
  StartPersistent();
  // The button starts hidden, so finding it active later proves that the loader showed it.
  GameObject& play_local = Loader->gameObject().CreateChild("PlayLocal");
  play_local.SetActive(false);
  Loader->PlayLocalButton = &play_local;
  SeedLocalFiles(3);
  State().Passe();
  // The slow-read time is run only after the request has reached the server; otherwise part of it
  // could pass before the read began.
  ASSERT_TRUE(HeldFramesUntil([&] { return !Faulty.Reads().empty(); }));
  RunFor(DataSaved_Loader::kSlowReadSeconds + 0.5);
  ASSERT_TRUE(Loader->OffersWayOut());
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_TRUE(play_local.ActiveSelf());
  EXPECT_EQ(ActiveScene(), "Persistent");

  Loader->PlayWithLocalGrids();
  ASSERT_TRUE(ReachGame(5));
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_EQ(State().NewLastMirvela, 0) << "as offline: the indices keep their values";
}

TEST_F(CloudFaults, AFirstStartThatHangsOffersRetryOnly) {
  Faulty.Break("levels", Fault::Hang);
  StartPersistent();
  GameObject& play_local = Loader->gameObject().CreateChild("PlayLocal");
  play_local.SetActive(false);
  Loader->PlayLocalButton = &play_local;
  State().Passe();
  ASSERT_TRUE(HeldFramesUntil([&] { return !Faulty.Reads().empty(); }));
  RunFor(DataSaved_Loader::kSlowReadSeconds + 0.5);
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_FALSE(play_local.ActiveSelf()) << "no grids on hand";
  // Called although its button is hidden: with no grids on hand the call must leave the player in
  // the Persistent scene.
  Loader->PlayWithLocalGrids();
  Frames(3);
  EXPECT_EQ(ActiveScene(), "Persistent");

  // Retry starts the search again; the answer that comes in time is taken.
  Faulty.Break("levels", Fault::None);
  // The good answer has to be in place before Retry, which sends the new request.
  Faulty.Serve("levels", SomeGridsJson(2));
  Loader->Retry();
  EXPECT_FALSE(Retry->ActiveSelf());
  ASSERT_TRUE(HeldReachGame());
  EXPECT_EQ(State().levels, SomeGrids(2));
}

// Only entry 1 of grid 1 is spoilt. The loaded record must equal the served one, bad entry
// included, and the log names grid and entry by their zero-based positions.
TEST_F(CloudFaults, AFirstStartTakesEveryGridOfARecordWithABrokenOne) {
  Levels grids = SomeGrids(3);
  grids.level[1].CareauxToUse.Set(1, "2 3 0");
  Faulty.Serve("levels", WriteRecord(grids));
  StartPersistent();
  State().Passe();
  ASSERT_TRUE(HeldReachGame());
  EXPECT_EQ(State().levels, grids);
  EXPECT_TRUE(Log.ContainsText("grid 1 cannot be played, entry 1: "));
}

class DownloadFaults : public CloudFaults {
 protected:
  // Sets the state a successful check leaves behind: grids 0 to 2 in memory and on disk, and grid
  // 3 known to exist. It runs a frame before touching State(), since the scene that holds
  // Persistent is built here.
  void StartGame() {
    StartScene("Game", [this](Scene& scene) {
      scene.CreateObject("Persistent").AddComponent<Persistent>();
      GameObject& button = scene.CreateObject("LoadNewButton");
      Download = &button.AddComponent<LoadNew>();
      Download->button = &button.AddComponent<Button>();
      Download->info = &button.CreateChild("Caption").AddComponent<Text>();
    });
    Frame();
    State().levels = SomeGrids(3);
    State().OldLastMirvela = 2;
    State().NewLastMirvela = 3;
    SaveFile(kGridsFileName, SomeGridsJson(3));
  }
  LoadNew* Download = nullptr;
};

TEST_F(DownloadFaults, AShorterRecordNeverReplacesTheLocalGrids) {
  Faulty.Serve("levels", SomeGridsJson(1));
  StartGame();
  Download->LoadJson();
  // The log line marks the end of the attempt, so the checks after it see the final state and not
  // one still in progress.
  ASSERT_TRUE(HeldFramesUntil([&] { return Log.Contains(LogLevel::Info, "not successfuly"); }));
  EXPECT_TRUE(Log.ContainsText("the download holds 1 grids, fewer than the 3 on this device"));
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_EQ(ReadFile(kGridsFileName), SomeGridsJson(3));
  EXPECT_FALSE(HasFile(std::string(kGridsFileName) + ".previous"));
}

// Four grids would pass the length rule against the three on the device, so only the cut body can
// be the cause of the refusal.
TEST_F(DownloadFaults, ABodyCutHalfwayChangesNothing) {
  Faulty.Serve("levels", SomeGridsJson(4));
  Faulty.Break("levels", Fault::MidwayClose);
  StartGame();
  Download->LoadJson();
  ASSERT_TRUE(HeldFramesUntil([&] { return Log.Contains(LogLevel::Info, "not successfuly"); }));
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_EQ(ReadFile(kGridsFileName), SomeGridsJson(3));
}

}  // namespace
}  // namespace zr
