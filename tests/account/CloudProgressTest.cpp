// The signed-in player's progress in the cloud: written on leaving the game scene, on losing
// focus, when a grid is completed and at exit; never for a player who skipped; one write at a
// time; a failed write tried again later.
#include <gtest/gtest.h>

#include "account/CloudProgress.h"
#include "data/RecordJson.h"
#include "shell/ShellFixture.h"

namespace zr {
namespace {

// A Persistent object with a CloudProgress writer runs against a cloud held in memory, and the
// tests count the writes that reach the progress node. Open() sets how the player entered, the
// user id and a record, and the tests then trigger writes by scene changes, loss of focus,
// WriteAtExit() or a direct Write(). The text below is both the record loaded into the state and
// the exact JSON expected in the cloud.
constexpr const char* kProgress = R"({"CharactersSaved":["0ab"],"Points":[2]})";

class CloudProgressTest : public test::ShellFixture {
 protected:
  explicit CloudProgressTest(MemoryCloud::Delivery delivery = MemoryCloud::Delivery::Immediate)
      : ShellFixture(delivery) {}
  void Open(Connected connected, std::string user_id = "uid-1") {
    Persistent::connected = connected;
    Engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Board"); });
    // As the real scene: the kept state object is built on the first visit only.
    StartScene("Persistent", [&](Scene& scene) {
      // Leaving the game loads this scene again while the kept object still lives. Without the
      // early return a second one would be built, and State and Writer would point at it.
      if (Persistent::instance) return;
      GameObject& kept = scene.CreateObject("Persistent");
      State = &kept.AddComponent<Persistent>();
      Writer = &kept.AddComponent<CloudProgress>();
    });
    State->UserID = std::move(user_id);
    State->dataSaver = ReadRecord<DataSaver>(kProgress).Value();
  }
  std::vector<MemoryCloud::SeenWrite> ProgressWrites() const {
    std::vector<MemoryCloud::SeenWrite> found;
    for (const auto& write : Cloud.Writes())
      if (write.Path.starts_with("New_Data_Saved/")) found.push_back(write);
    return found;
  }
  void EnterGameAndLeave() {
    Engine.LoadScene("Game");
    Frames(2);
    Engine.LoadScene("Persistent");
    Frames(2);
  }

  Persistent* State = nullptr;
  CloudProgress* Writer = nullptr;
};

// The writer compares with what it last wrote: a second round trip with the same record adds
// nothing. Changing the points from 2 to 5 makes the loss of focus write again.
TEST_F(CloudProgressTest, LeavingTheGameWritesTheRecordToThePlayersNodeOnce) {
  Open(Connected::Yes);
  EnterGameAndLeave();
  ASSERT_EQ(ProgressWrites().size(), 1u);
  EXPECT_EQ(ProgressWrites()[0].Path, "New_Data_Saved/uid-1");
  EXPECT_EQ(ProgressWrites()[0].Json, kProgress);
  EnterGameAndLeave();
  EXPECT_EQ(ProgressWrites().size(), 1u) << "nothing changed: nothing written";
  State->dataSaver.Points[0] = 5;
  Engine.SetApplicationFocus(false);
  Frame();
  ASSERT_EQ(ProgressWrites().size(), 2u);
  EXPECT_NE(ProgressWrites()[1].Json.find("[5]"), std::string::npos);
}

struct NotSignedIn {
  Connected Entered;
  const char* UserId;
};

class CloudProgressSkipTest : public CloudProgressTest,
                              public ::testing::WithParamInterface<NotSignedIn> {};

TEST_P(CloudProgressSkipTest, WritesNothingForAPlayerWhoIsNotSignedIn) {
  Open(GetParam().Entered, GetParam().UserId);
  EnterGameAndLeave();
  Engine.SetApplicationFocus(false);
  Frame();
  CloudProgress::WriteAtExit();
  EXPECT_TRUE(ProgressWrites().empty());
}

// Each row breaks one condition: the player has to have entered as connected and to have an id.
INSTANTIATE_TEST_SUITE_P(Table, CloudProgressSkipTest,
                         ::testing::Values(NotSignedIn{Connected::No, "uid-1"},
                                           NotSignedIn{Connected::NotSelected, "uid-1"},
                                           NotSignedIn{Connected::Yes, ""}));

TEST_F(CloudProgressTest, AFailedWriteIsLoggedAndTriedAgainLater) {
  Open(Connected::Yes);
  Cloud.FailWrites("down");
  CloudProgress::WriteAtExit();
  Frames(2);
  EXPECT_TRUE(Log.ContainsText("progress not written to the cloud: down"));
  Cloud.FailWrites("");
  // One second short of the retry delay the node is still empty, which Peek() reports as "null".
  // Two more seconds pass the delay, and the record goes out with no new trigger.
  RunFor(CloudProgress::kRetrySeconds - 1.0);
  EXPECT_EQ(Cloud.Peek({"New_Data_Saved", "uid-1"}), "null");
  RunFor(2.0);
  EXPECT_EQ(Cloud.Peek({"New_Data_Saved", "uid-1"}), kProgress);
}

class HeldCloudProgressTest : public CloudProgressTest {
 protected:
  HeldCloudProgressTest() : CloudProgressTest(MemoryCloud::Delivery::Held) {}
};

// Held delivery keeps the first write open while the points change to 9. The second Write() sends
// nothing yet, so RunHeld() finds one write; the waiting one follows with the 9.
TEST_F(HeldCloudProgressTest, OneWriteAtATimeAndTheLatestRecordAfterIt) {
  Open(Connected::Yes);
  Writer->Write();
  EXPECT_TRUE(Writer->WriteInFlight());
  State->dataSaver.Points[0] = 9;
  Writer->Write();  // waits for the first
  EXPECT_EQ(Cloud.RunHeld(), 1u);
  Frame();  // the answer reaches the main thread and the waiting record goes out
  Cloud.RunHeld();
  Frame();
  EXPECT_FALSE(Writer->WriteInFlight());
  ASSERT_EQ(ProgressWrites().size(), 2u);
  EXPECT_EQ(Cloud.Peek({"New_Data_Saved", "uid-1"}), R"({"CharactersSaved":["0ab"],"Points":[9]})");
}

}  // namespace
}  // namespace zr
