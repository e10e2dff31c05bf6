// ControllNew, Hideer, HideIfNoConnected and PlayManager: small components that adapt one
// object to the state Persistent holds.
#include <gtest/gtest.h>

#include "shell/ControllNew.h"
#include "shell/HideIfNoConnected.h"
#include "shell/Hideer.h"
#include "shell/PlayManager.h"
#include "shell/ShellFixture.h"

namespace zr {
namespace {

// StartWith returns with the widget still hidden. Tests set pointers and static state first and
// then show it, because these components act on being shown.
class ShellWidgetsTest : public test::ShellFixture {
 protected:
  // A game screen with the kept Persistent object and one hidden object carrying T.
  template <class T>
  T& StartWith(std::function<void(Persistent&)> configure = {}) {
    // Filled in by the builder below, which captures locals by reference; StartScene therefore has
    // to run it before returning.
    T* added = nullptr;
    StartScene("Game", [&](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      // Runs before the widget exists, for settings that must be in place from the start, such as
      // the store.
      if (configure) configure(state);
      Widget = &scene.CreateObject("Widget");
      Widget->SetActive(false);
      added = &Widget->AddComponent<T>();
    });
    return *added;
  }
  GameObject* Widget = nullptr;
};

// Old and New are the indices of the last grid held and the last grid announced; Shown is the
// expected state of the button.
struct NewGridCase {
  int Old, New;
  bool Shown;
};

class ControllNewTest : public ShellWidgetsTest,
                        public ::testing::WithParamInterface<NewGridCase> {};

TEST_P(ControllNewTest, ShowsTheButtonOnlyWhenANewerGridExists) {
  ControllNew& control = StartWith<ControllNew>();
  GameObject& button = Engine.ActiveScene()->CreateObject("LoadNewButton");
  button.SetActive(false);
  control.LoaderButton = &button;
  // The first frame must come before the indices are set, since Persistent::Start resets them.
  Frame();
  Persistent::instance->OldLastMirvela = GetParam().Old;
  Persistent::instance->NewLastMirvela = GetParam().New;
  Widget->SetActive(true);
  // No frame runs after showing the widget, so the decision must be made during activation.
  EXPECT_EQ(button.ActiveSelf(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Indices, ControllNewTest,
                         ::testing::Values(NewGridCase{0, 0, false},  // offline at startup
                                           NewGridCase{4, 4, false}, NewGridCase{4, 5, true}));

TEST_F(ShellWidgetsTest, ControllNewNeverHidesTheButton) {
  ControllNew& control = StartWith<ControllNew>();
  GameObject& button = Engine.ActiveScene()->CreateObject("LoadNewButton");
  // The button starts visible and the indices keep the values Start gave them; the component may
  // show a button but must leave a visible one alone.
  control.LoaderButton = &button;
  Frame();
  Widget->SetActive(true);
  EXPECT_TRUE(button.ActiveSelf());
}

class HideIfNoConnectedTest : public ShellWidgetsTest,
                              public ::testing::WithParamInterface<Connected> {};

TEST_P(HideIfNoConnectedTest, HidesOnlyForPlayersWhoSkippedSignIn) {
  StartWith<HideIfNoConnected>();
  // Set before the widget is shown, as the component judges the way of entry from then on.
  Persistent::connected = GetParam();
  Widget->SetActive(true);
  // One frame is allowed for hiding, so the test does not fix whether it happens on activation or
  // in the first update.
  Frame();
  EXPECT_EQ(Widget->ActiveSelf(), GetParam() != Connected::No);
}

INSTANTIATE_TEST_SUITE_P(Entries, HideIfNoConnectedTest,
                         ::testing::Values(Connected::NotSelected, Connected::No, Connected::Yes));

class HideerTest : public ShellWidgetsTest, public ::testing::WithParamInterface<Store> {};

TEST_P(HideerTest, ShowsOnlyInTheMainStoreBuild) {
  // The store is set while the scene is built, so it is known before Hideer is shown.
  Hideer& hideer = StartWith<Hideer>([](Persistent& state) { state.store = GetParam(); });
  Frame();
  Widget->SetActive(true);
  EXPECT_EQ(hideer.persistent, Persistent::instance);
  EXPECT_EQ(Widget->ActiveSelf(), GetParam() == Store::PlayStoree);
}

INSTANTIATE_TEST_SUITE_P(Stores, HideerTest,
                         ::testing::Values(Store::PlayStoree, Store::Ios,
                                           Store::SumsangAndHuwawei));

TEST_F(ShellWidgetsTest, PlayManagerSpinsOnceAFrameAfterThePress) {
  PlayManager& play = StartWith<PlayManager>();
  play.Play = "play";
  play.Load = "loading";
  play.image = &Widget->AddComponent<Image>();
  play.rect = &Widget->AddComponent<RectTransform>();
  Widget->SetActive(true);
  Frame();
  EXPECT_EQ(play.image->Sprite, "play");
  EXPECT_EQ(play.rect->Rotation, 0.0f);

  play.MouveSprite();
  // Ten frames give -30 degrees, or -3 a frame. The 120 frames that follow add exactly -360, so
  // the angle must read -30 again and not -390.
  Frames(10);
  EXPECT_EQ(play.image->Sprite, "loading");
  EXPECT_FLOAT_EQ(play.rect->Rotation, -30.0f);
  Frames(120);  // one whole turn and more
  EXPECT_FLOAT_EQ(play.rect->Rotation, -30.0f) << "kept within one turn";
}

TEST_F(ShellWidgetsTest, PlayManagerShownAgainIsIdleUntilPressedAgain) {
  PlayManager& play = StartWith<PlayManager>();
  play.Play = "play";
  play.Load = "loading";
  play.image = &Widget->AddComponent<Image>();
  play.rect = &Widget->AddComponent<RectTransform>();
  Widget->SetActive(true);
  play.MouveSprite();
  Frames(5);
  // Hiding and showing must drop the press: the first picture returns and the angle goes back to
  // 0.
  Widget->SetActive(false);
  Widget->SetActive(true);
  Frame();
  EXPECT_EQ(play.image->Sprite, "play");
  EXPECT_EQ(play.rect->Rotation, 0.0f);
  // A spin still running would have reached at least -15 degrees after these five frames.
  Frames(5);
  EXPECT_EQ(play.rect->Rotation, 0.0f);
}

}  // namespace
}  // namespace zr
