/*
 * Follows a share from the button press through the screen capture and the share bridge to the
 * notice, with fakes that record each call. The tests move the engine's time with Frame and
 * RunFor: the picture is taken in the frame after the press and handed to the bridge 0.3 s later,
 * and one second after that the task begins to wait for the focus. Until it ends, further presses
 * are ignored. Start has to come first in a test, since it creates the button and the notice.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/links/Application.h"
#include "platform/runtime/Log.h"
#include "platform/share/ShareBridge.h"
#include "platform/storage/Files.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/Text.h"
#include "share/Share.h"
#include "share/ShareNotice.h"
#include "shell/Persistent.h"
#include "support/FrameStepping.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

class FakeCapture : public ScreenCapture {
 public:
  Status Capture(const std::string& path, int size_factor) override {
    // The call is recorded before the fault is looked at, so failed attempts are counted too.
    Calls.push_back({path, size_factor});
    if (Fault) return Error{*Fault};
    // A real file is written, which lets a test check that the picture exists on disk.
    return ReplaceFile(path, "png");
  }
  struct Call {
    std::string Path;
    int SizeFactor;
  };
  std::vector<Call> Calls;
  std::optional<std::string> Fault;
};

class FakeShare : public ShareBridge {
 public:
  Result<ShareOutcome> Share(const ShareRequest& request) override {
    // Recorded ahead of the fault, so a refused share still shows up as one request.
    Requests.push_back(request);
    if (Fault) return Error{*Fault};
    return Outcome;
  }
  std::vector<ShareRequest> Requests;
  std::optional<std::string> Fault;
  // Left at its default this leads to no notice. The desktop test fills in a path and the flag to
  // get one.
  ShareOutcome Outcome;
};

class ShareTest : public test::FrameStepping {
 protected:
  ShareTest() : Engine(TestClock, Services{}, RuntimeSettings{.DataPath = Folder.Path()}) {
    Drive(Engine);
    Persistent::ResetStatics();
    Engine.services().Capture = &Capture;
    Engine.services().Share = &Bridge;
    Engine.services().App = &Links;
  }
  ~ShareTest() override { Persistent::ResetStatics(); }

  void Start(Store store = Store::PlayStoree) {
    StartScene("Game", [&](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      // The store and its link are set while the scene is built, as the first frame already
      // decides from the store whether the button stays visible.
      state.store = store;
      state.LinkStore = "https://store.example/zerunda";
      Button = &scene.CreateObject("ShareButton");
      Sharer = &Button->AddComponent<Share>();
      GameObject& card = scene.CreateObject("ShareNotice");
      Notice = &card.AddComponent<ShareNotice>();
      Notice->Message = &card.CreateChild("Message").AddComponent<Text>();
      Notice->Where = &card.CreateChild("Where").AddComponent<Text>();
      // The card starts hidden, so finding it active later means that the share showed it.
      card.SetActive(false);
      Sharer->notice = Notice;
    });
    Frame();
  }
  // A frame follows the change so that a waiting share can notice it.
  void Focus(bool focus) {
    Engine.SetApplicationFocus(focus);
    Frame();
  }

  // Folder stands before Engine because members are built in the order of declaration and the
  // engine takes its data path from the folder.
  testing::TempFolder Folder;
  Runtime Engine;
  FakeCapture Capture;
  FakeShare Bridge;
  RecordedApplication Links;
  GameObject* Button = nullptr;
  Share* Sharer = nullptr;
  ShareNotice* Notice = nullptr;
  LogCapture Log;
};

TEST_F(ShareTest, CapturesTwiceTheScreenAndSharesTheInvitationWithTheStoreLink) {
  Start();
  Sharer->ShareBtnPress();
  EXPECT_TRUE(Capture.Calls.empty()) << "the frame is drawn before it is captured";
  Frame();
  ASSERT_EQ(Capture.Calls.size(), 1u);
  EXPECT_EQ(Capture.Calls[0].Path, Folder.Path() + "/screenshot.png");
  EXPECT_EQ(Capture.Calls[0].SizeFactor, 2);
  EXPECT_TRUE(Bridge.Requests.empty()) << "the picture has 0.3 s to land first";
  // Only this wait brings the request. Its text ends with the link that Start stored in
  // Persistent.
  RunFor(0.3);
  ASSERT_EQ(Bridge.Requests.size(), 1u);
  EXPECT_EQ(Bridge.Requests[0].PicturePath, Folder.Path() + "/screenshot.png");
  EXPECT_EQ(Bridge.Requests[0].Text, "Zerunda حملها من هنا: https://store.example/zerunda");
  EXPECT_EQ(Bridge.Requests[0].Title, "Share your new score");
  EXPECT_EQ(Share::ShareText("L"), "Zerunda حملها من هنا: L");
}

TEST_F(ShareTest, PressesWhileASharePendsAreIgnoredUntilTheFocusComesBack) {
  Start();
  Sharer->ShareBtnPress();
  // This press falls into the same frame as the first, and the one further down comes after the
  // bridge was called. Both must be dropped, which leaves one capture and one request.
  Sharer->ShareBtnPress();
  RunFor(0.5);
  Sharer->ShareBtnPress();
  RunFor(3);
  EXPECT_EQ(Capture.Calls.size(), 1u);
  EXPECT_EQ(Bridge.Requests.size(), 1u);
  EXPECT_TRUE(Sharer->IsProcessing()) << "the sheet is open until the app has the focus again";
  Focus(false);
  Focus(true);
  EXPECT_FALSE(Sharer->IsProcessing());
  Sharer->ShareBtnPress();
  RunFor(0.5);
  EXPECT_EQ(Bridge.Requests.size(), 2u) << "after the end a press shares again";
}

TEST_F(ShareTest, TheFocusIsAwaitedOnlyAfterASecond) {
  Start();
  // The app has the focus the whole time, so only the wait holds the task open. The bridge is
  // called at 0.3 s and the wait ends near 1.3 s: the task is still running at 1.2 s and over at
  // 1.4 s.
  Focus(true);
  Sharer->ShareBtnPress();
  RunFor(0.3 + 0.9);
  EXPECT_TRUE(Sharer->IsProcessing());
  RunFor(0.2);
  EXPECT_FALSE(Sharer->IsProcessing());
}

TEST_F(ShareTest, WithoutAShareServiceOnlyThePictureIsTakenAndTheFocusEndsIt) {
  // The service is taken away before the scene starts. The picture is still written, and the task
  // still lasts until the focus is there.
  Engine.services().Share = nullptr;
  Start();
  Sharer->ShareBtnPress();
  RunFor(1);
  EXPECT_TRUE(FileExists(Folder.Path() + "/screenshot.png"));
  EXPECT_TRUE(Sharer->IsProcessing());
  Focus(true);
  EXPECT_FALSE(Sharer->IsProcessing());
}

// Name becomes the end of the test's name, CaptureFails picks the fake that fails, and Line is the
// exact text expected in the log.
struct FailureCase {
  const char* Name;
  bool CaptureFails;
  const char* Line;
};

class ShareFailureTest : public ShareTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShareFailureTest, EndsTheTaskWithOneErrorLine) {
  Start();
  if (GetParam().CaptureFails)
    Capture.Fault = "screen capture failed: no room";
  else
    Bridge.Fault = "share failed: java.lang.SecurityException: denied";
  // Cleared after the setup so that the single line counted below comes from the share itself.
  Log.Clear();
  Sharer->ShareBtnPress();
  RunFor(1);
  // The focus is never set here, so a failed step has to end the task at once instead of waiting
  // for it.
  EXPECT_FALSE(Sharer->IsProcessing());
  ASSERT_EQ(Log.Lines().size(), 1u);
  EXPECT_EQ(Log.Lines()[0], (LogLine{LogLevel::Error, GetParam().Line}));
  // A failed capture stops before the bridge, giving no request, while a failed bridge has already
  // recorded one. The retry below adds one to either count.
  EXPECT_EQ(Bridge.Requests.size(), GetParam().CaptureFails ? 0u : 1u);
  Capture.Fault.reset();
  Bridge.Fault.reset();
  Sharer->ShareBtnPress();
  RunFor(0.5);
  EXPECT_EQ(Bridge.Requests.size(), GetParam().CaptureFails ? 1u : 2u) << "the button works again";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShareFailureTest,
    ::testing::Values(FailureCase{"Capture", true, "screen capture failed: no room"},
                      FailureCase{"Bridge", false,
                                  "share failed: java.lang.SecurityException: denied"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShareTest, AShareCutShortByHidingTheButtonDoesNotBlockTheNextOne) {
  Start();
  Sharer->ShareBtnPress();
  RunFor(0.5);
  // Hiding the button cuts the running task off before its normal end. The processing mark must be
  // cleared all the same, or the next press would be ignored.
  Button->SetActive(false);
  Button->SetActive(true);
  EXPECT_FALSE(Sharer->IsProcessing());
  Sharer->ShareBtnPress();
  RunFor(0.5);
  // The first request was made at 0.3 s, before the button was hidden, so the new share brings the
  // count to two.
  EXPECT_EQ(Bridge.Requests.size(), 2u);
}

class ShareStoreTest : public ShareTest, public ::testing::WithParamInterface<Store> {};

TEST_P(ShareStoreTest, OnlyTheMainStoreBuildShowsTheButton) {
  // The store has to be passed to Start, because the button's visibility is settled in the frame
  // that Start runs.
  Start(GetParam());
  EXPECT_EQ(Button->ActiveSelf(), GetParam() == Store::PlayStoree);
}

INSTANTIATE_TEST_SUITE_P(Stores, ShareStoreTest,
                         ::testing::Values(Store::PlayStoree, Store::Ios,
                                           Store::SumsangAndHuwawei));

TEST_F(ShareTest, TheDesktopNoticeSaysWhereThePictureIsAndOpensIt) {
  Bridge.Outcome = {"/home/player/Pictures/Zerunda 1.png", true};
  Start();
  Sharer->ShareBtnPress();
  RunFor(0.5);
  ASSERT_TRUE(Notice->gameObject().ActiveSelf());
  EXPECT_EQ(Notice->Where->Value, "/home/player/Pictures/Zerunda 1.png");
  EXPECT_FALSE(Notice->Message->Value.empty());
  Notice->OpenPicture();
  EXPECT_EQ(Links.OpenedFiles(), std::vector<std::string>{"/home/player/Pictures/Zerunda 1.png"});
  // The notice has been up for a short while already, so a full display time from here is enough
  // to see it close by itself.
  RunFor(ShareNotice::kShownSeconds);
  EXPECT_FALSE(Notice->gameObject().ActiveSelf()) << "a short notice";
}

TEST_F(ShareTest, APhoneShareShowsNoNotice) {
  Start();
  Sharer->ShareBtnPress();
  RunFor(0.5);
  EXPECT_FALSE(Notice->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace zr
