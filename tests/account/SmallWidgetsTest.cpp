// The small widgets of the account subsystem: the login badge, the greetings, the new-grid
// badge, the form guard, the panel switch and the spinner.
#include <gtest/gtest.h>

#include <cmath>

#include "account/GameManager.h"
#include "account/InputTextController.h"
#include "account/LogoName.h"
#include "account/NameCollecter.h"
#include "account/Notification.h"
#include "account/UIManager.h"
#include "account/rota.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Persistent.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

// Tests put one widget at a time on a hidden object, fill in its public fields and only then
// activate it, so that its start-up code sees a finished setup. Open() builds the scene with a
// Persistent object, from which the badge and the greetings take the player's name; the badge also
// looks at how the player entered. A frame is run where a widget works per frame or where a new
// child still has to go live. The static part of Persistent is reset before and after each test,
// since it would otherwise carry over into the next.
class SmallWidgetsTest : public test::RuntimeFixture {
 protected:
  SmallWidgetsTest() { Persistent::ResetStatics(); }
  ~SmallWidgetsTest() override { Persistent::ResetStatics(); }

  // A scene with the state object (named as given) and a hidden object for the widget.
  void Open(std::string user_name, Connected connected) {
    // Set before the scene is built, so nothing in it can start with the previous value.
    Persistent::connected = connected;
    StartScene("Game", [&](Scene& scene) {
      State = &scene.CreateObject("Persistent").AddComponent<Persistent>();
      State->UserName = user_name;
      State->UserEmail = "player@example.invalid";
      Widget = &scene.CreateObject("Widget");
      Widget->AddComponent<RectTransform>();
      // Hidden until the test calls SetActive(true). Components added meanwhile can be given their
      // labels and buttons before they start.
      Widget->SetActive(false);
    });
  }
  Text& LabelOn(GameObject& object) { return object.AddComponent<Text>(); }
  Text& ChildLabel(std::string name) {
    return Widget->CreateChild(std::move(name)).AddComponent<Text>();
  }

  Persistent* State = nullptr;
  GameObject* Widget = nullptr;
};

struct BadgeCase {
  const char* Name;
  Connected Entered;
  const char* Initials;
  const char* Word;
  bool Signed;  // the connected badge (logo1, amber)
};

class LogoNameTest : public SmallWidgetsTest, public ::testing::WithParamInterface<BadgeCase> {};

// Initials need both a connected entry and a name with a word in it; otherwise the badge stays
// grey with logo0. The checks directly follow activation, so the badge is drawn without waiting
// for a frame.
TEST_P(LogoNameTest, ShowsInitialsOnlyForASignedInPlayerWithAName) {
  const BadgeCase& c = GetParam();
  Open(c.Name, c.Entered);
  Image& image = Widget->AddComponent<Image>();
  LogoName& badge = Widget->AddComponent<LogoName>();
  badge.logo0 = "logo0";
  badge.logo1 = "logo1";
  badge.textInside = &ChildLabel("Inside");
  badge.textOutside = &ChildLabel("Outside");
  badge.buttonLogin = &Widget->AddComponent<Button>();
  Widget->SetActive(true);

  EXPECT_EQ(badge.textInside->Value, c.Initials);
  EXPECT_EQ(badge.textOutside->Value, c.Word);
  EXPECT_EQ(image.Sprite, c.Signed ? "logo1" : "logo0");
  EXPECT_EQ(image.Color, (c.Signed ? Color{247, 181, 71, 255} : Color{20, 20, 20, 255}));
  // The name is copied as it stands on a connected entry: " alpha  beta " keeps its blanks here
  // although the initials come out as "AB". An empty name is copied too.
  if (c.Entered == Connected::Yes) {
    EXPECT_EQ(State->user.UserName, c.Name);
  }

  // An empty scene is enough as the target. The frame after the click lets the scene change take
  // place before the active name is read.
  Engine.RegisterScene("Persistent", [](Scene&) {});
  ASSERT_TRUE(badge.buttonLogin->Click());
  Frame();
  EXPECT_EQ(Engine.ActiveSceneName(), "Persistent") << "the badge leads to the account screen";
}

// The fourth row is a connected entry without a name, which shows the same badge as a player who
// is not connected.
INSTANTIATE_TEST_SUITE_P(
    Table, LogoNameTest,
    ::testing::Values(BadgeCase{"Alpha Beta", Connected::Yes, "AB", "Connected", true},
                      BadgeCase{"alpha", Connected::Yes, "A", "Connected", true},
                      BadgeCase{" alpha  beta ", Connected::Yes, "AB", "Connected", true},
                      BadgeCase{"", Connected::Yes, "", "Not Connected", false},
                      BadgeCase{"Alpha Beta", Connected::No, "", "Not Connected", false},
                      BadgeCase{"Alpha Beta", Connected::NotSelected, "", "Not Connected", false}));

// Inner has no Image of its own, so the badge draws on its parent's. The labels are left
// unassigned, which the badge has to tolerate.
TEST_F(SmallWidgetsTest, TheBadgeDrawsOnTheNearestImageAboveAndBindsItsButtonOnce) {
  Open("Alpha Beta", Connected::Yes);
  Image& image = Widget->AddComponent<Image>();
  GameObject& inner = Widget->CreateChild("Inner");
  LogoName& badge = inner.AddComponent<LogoName>();
  badge.logo1 = "logo1";
  badge.buttonLogin = &Widget->AddComponent<Button>();
  Widget->SetActive(true);
  Frame();  // the new child goes live
  // Switching off and on starts the badge a second time. A second binding would make one click act
  // twice, so the count has to stay at 1.
  Widget->SetActive(false);
  Widget->SetActive(true);
  EXPECT_EQ(image.Sprite, "logo1");
  EXPECT_EQ(badge.buttonLogin->Bindings().size(), 1u);
}

// The entry is No, the case in which the login badge hides the name, yet both greetings still use
// it.
TEST_F(SmallWidgetsTest, GreetingsUseTheNameWhateverTheEntry) {
  Open("Alpha Beta", Connected::No);
  Text& greeting = LabelOn(*Widget);
  Widget->AddComponent<NameCollecter>();
  GameObject& welcome = Widget->CreateChild("Welcome");
  auto& manager = welcome.AddComponent<GameManager>();
  manager.SetMessageText(&LabelOn(welcome));
  Widget->SetActive(true);
  Frame();
  EXPECT_EQ(greeting.Value, "Alpha Beta           \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
  EXPECT_EQ(welcome.GetComponent<Text>()->Value, "Welcome, Alpha Beta In our game scene");

  // The message is built from the name at the moment of the call, so ShowMessage() is called again
  // after the name is cleared.
  State->UserName.clear();
  manager.ShowMessage();
  EXPECT_EQ(welcome.GetComponent<Text>()->Value, "Welcome,  In our game scene")
      << "two blanks for no name";
}

TEST_F(SmallWidgetsTest, TheNewGridBadgeShowsOneAndPulsesOnlyWhileAGridWaits) {
  Open("", Connected::No);
  auto& news = Widget->AddComponent<Notification>();
  news.SigneText = &LabelOn(*Widget);
  news.anim = &Widget->AddComponent<Animator>();
  Widget->SetActive(true);
  // The badge compares the two numbers on each frame: 5 against 4 shows "1" and pulses, 4 against
  // 4 shows "0" and stops.
  State->OldLastMirvela = 4;
  State->NewLastMirvela = 5;
  Frame();
  EXPECT_EQ(news.SigneText->Value, "1");
  EXPECT_TRUE(news.anim->IsEnabled());
  State->NewLastMirvela = 4;
  Frame();
  EXPECT_EQ(news.SigneText->Value, "0");
  EXPECT_FALSE(news.anim->IsEnabled());
  // Compared exactly, so the size has to be set back to 1 when the pulse ends, not left wherever
  // the pulse had taken it.
  EXPECT_EQ(Widget->GetComponent<RectTransform>()->LocalScale.X, 1.0f)
      << "a still badge is back at its size";
}

// UserOk and RoomOk are the expected states of the two buttons. The room button depends on both
// Room and Number.
struct GuardCase {
  const char* User;
  const char* Room;
  const char* Number;
  bool UserOk, RoomOk;
};

class FormGuardTest : public SmallWidgetsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(FormGuardTest, ButtonsAcceptPressesOnlyForAcceptableInput) {
  Open("", Connected::No);
  auto& guard = Widget->AddComponent<InputTextController>();
  guard.UserText = &ChildLabel("User");
  guard.RoomText = &ChildLabel("Room");
  guard.NumberText = &ChildLabel("Number");
  guard.UserButton = &Widget->CreateChild("UserButton").AddComponent<Button>();
  guard.RoomButton = &Widget->CreateChild("RoomButton").AddComponent<Button>();
  guard.UserText->Value = GetParam().User;
  guard.RoomText->Value = GetParam().Room;
  guard.NumberText->Value = GetParam().Number;
  Widget->SetActive(true);
  Frame();
  EXPECT_TRUE(guard.go);
  EXPECT_EQ(guard.UserButton->Interactable, GetParam().UserOk);
  EXPECT_EQ(guard.RoomButton->Interactable, GetParam().RoomOk);
}

// A user name of three letters is refused and one of four accepted. With the four-letter room
// name, the numbers 5 and 2 pass while 6, 1 and " 2" with its leading blank fail.
INSTANTIATE_TEST_SUITE_P(Table, FormGuardTest,
                         ::testing::Values(GuardCase{"abc", "room", "5", false, true},
                                           GuardCase{"abcd", "room", "6", true, false},
                                           GuardCase{"abcd", "room", "1", true, false},
                                           GuardCase{"abcd", "room", " 2", true, false},
                                           GuardCase{"abcd", "roo", "3", true, false},
                                           // Four UTF-16 units of Arabic letters, eight bytes.
                                           GuardCase{"علاء", "room", "2", true, true}));

// Both buttons start out disabled, so a guard that touched them would show. The room text alone
// would be acceptable, but with NumberText missing the guard must not decide about its button.
TEST_F(SmallWidgetsTest, TheGuardLeavesButtonsAloneWhileInactiveOrWithoutLabels) {
  Open("", Connected::No);
  auto& guard = Widget->AddComponent<InputTextController>();
  guard.UserButton = &Widget->CreateChild("UserButton").AddComponent<Button>();
  guard.UserButton->Interactable = false;
  guard.RoomText = &ChildLabel("Room");
  guard.RoomText->Value = "room";
  guard.RoomButton = &Widget->CreateChild("RoomButton").AddComponent<Button>();
  guard.RoomButton->Interactable = false;  // NumberText is not assigned
  Widget->SetActive(true);
  Frame();
  EXPECT_FALSE(guard.UserButton->Interactable);
  EXPECT_FALSE(guard.RoomButton->Interactable);
  Widget->SetActive(false);
  EXPECT_FALSE(guard.go);
  // Clearing works while the widget is inactive and with the other two labels unassigned.
  guard.DeleteInfo();
  EXPECT_EQ(guard.RoomText->Value, "");
}

// Each call opens one panel and closes the other, so both are checked after each switch, in both
// directions.
TEST_F(SmallWidgetsTest, PanelsSwitchAndTheFirstSwitchIsRegistered) {
  Open("", Connected::No);
  GameObject& login = Widget->CreateChild("Login");
  GameObject& registration = Widget->CreateChild("Registration");
  auto& panels = Widget->AddComponent<UIManager>();
  panels.SetPanels(&login, &registration);
  Widget->SetActive(true);
  Frame();
  EXPECT_EQ(UIManager::Instance, &panels);
  panels.OpenRegistrationPanel();
  EXPECT_TRUE(registration.ActiveSelf());
  EXPECT_FALSE(login.ActiveSelf());
  panels.OpenLoginPanel();
  EXPECT_TRUE(login.ActiveSelf());
  EXPECT_FALSE(registration.ActiveSelf());
}

TEST_F(SmallWidgetsTest, TheSpinnerTurnsOnceIn120Frames) {
  Open("", Connected::No);
  Widget->AddComponent<rota>();
  Widget->SetActive(true);
  Frame();  // goes live
  RectTransform& rect = *Widget->GetComponent<RectTransform>();
  // Read after the first frame, so that the frame in which the widget goes live does not count
  // towards the turn.
  const float start = rect.Rotation;
  Frames(60);
  // 60 frames at 3 degrees make 180. The absolute value is taken because a clockwise turn may
  // lower the angle.
  EXPECT_NEAR(std::fabs(rect.Rotation - start), 180.0f, 1e-3) << "clockwise, 3 degrees a frame";
  Frames(60);
  // After 120 frames the turn is 360 degrees. The remainder accepts both an angle that keeps
  // growing and one set back to its start.
  EXPECT_NEAR(std::fmod(rect.Rotation - start, 360.0f), 0.0f, 1e-3);
}

}  // namespace
}  // namespace zr
