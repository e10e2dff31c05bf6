/*
 * Runs the built-in ad service, its on-screen view and AdManager together, with links recorded
 * instead of opened. Time passes frame by frame, buttons are clicked through their bindings, and
 * the results are read from the view and from the manager's slot states.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/BannerStrip.h"
#include "ads/HouseAd.h"
#include "platform/ads/HouseAdService.h"
#include "platform/links/Application.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/HouseAdLayer.h"
#include "shell/Persistent.h"
#include "support/GameFixture.h"

namespace zr {
namespace {

// The house ads as the desktop runs them: the real service on the runtime's clock, drawn by
// the house ad layer, under the ad controller.
class HouseAdTest : public test::GameFixture {
 protected:
  HouseAdTest() : House(Engine.MainThread(), Engine.Time(), AdSettings{}) {
    // The services are replaced before SetUp starts the scene, so the manager's first requests
    // already go to House.
    Engine.services().Ads = &House;
    Engine.services().App = &Links;
  }
  void SetUp() override {
    Persistent links;
    links.LinkStore = "https://store.test/zerunda";
    links.Link_Mirvela_Classic = "https://store.test/classic";
    StartScene("Persistent", [&](Scene& scene) {
      Manager = &scene.CreateObject("AdManager").AddComponent<AdManager>();
      BuildHouseAdLayer(scene, links);
    });
    View = Engine.FindObjectOfType<HouseAd>();
    RunFor(1.1);  // every ad has loaded
  }
  // Finds a button by the HouseAd operation it is bound to, whatever its object is called. Returns
  // null when there is none.
  Button* BoundTo(std::string_view operation) {
    for (GameObject* object : Engine.AllObjects())
      if (auto* button = object->GetComponent<Button>();
          button && button->IsBoundTo("HouseAd", operation))
        return button;
    return nullptr;
  }

  HouseAdService House;
  RecordedApplication Links;
  AdManager* Manager = nullptr;
  HouseAd* View = nullptr;
};

TEST_F(HouseAdTest, TheBannerIsAStripAtTheFootWithinTheReservedArea) {
  ASSERT_TRUE(View);
  ASSERT_TRUE(View->Banner->ActiveInHierarchy());
  const Rect strip = View->Banner->GetComponent<RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(strip.X, 0.0f);
  EXPECT_FLOAT_EQ(strip.Width, 720.0f);
  // Y grows downwards, so top plus height equal to 1280 puts the lower edge at the foot of the
  // screen.
  EXPECT_FLOAT_EQ(strip.Y + strip.Height, 1280.0f);
  EXPECT_LE(strip.Height, kBannerStripHeight);
  EXPECT_FALSE(View->BannerTitle->Value.empty());

  ASSERT_TRUE(BoundTo("OpenBanner")->Click());
  ASSERT_EQ(Links.OpenedLinks().size(), 1u);
  // Either link may be on show, so only the common start of the address is checked; rfind from
  // position 0 works as a starts-with test.
  EXPECT_EQ(Links.OpenedLinks()[0].rfind("https://store.test/", 0), 0u) << "a link of a creative";
}

TEST_F(HouseAdTest, ARewardedCardCountsDownFiveToOneThenRewardsAndCloses) {
  ASSERT_EQ(Manager->etat_Reward3, Etat_Reward3::Loaded);
  Manager->ShowRewardedAd3();
  Frame();
  ASSERT_TRUE(View->Card->ActiveInHierarchy());
  EXPECT_TRUE(BoundTo("Close")->IsPressable()) << "a rewarded ad may be closed at any time";
  std::vector<std::string> counted;
  // Notes the countdown only when its text changes, so many frames showing "5" give one entry. The
  // loop ends when the card closes by itself.
  while (View->Card->ActiveInHierarchy()) {
    const bool shown = View->CountdownPill->ActiveInHierarchy();
    if (shown && (counted.empty() || counted.back() != View->Countdown->Value))
      counted.push_back(View->Countdown->Value);
    Frame();
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  // Gives the closing event time to arrive, so that the unchanged state proves something.
  Frames(2);
  EXPECT_EQ(Manager->etat_Reward3, Etat_Reward3::Rewarded)
      << "the closing after the reward does not reach the slot";
}

TEST_F(HouseAdTest, ARewardedCardClosedEarlyGivesNoReward) {
  Manager->ShowRewardedAd2();
  // Two seconds is well inside the five-second countdown, so the reward has not been earned yet.
  RunFor(2.0);
  ASSERT_TRUE(BoundTo("Close")->Click());
  Frames(2);
  EXPECT_FALSE(View->Card->ActiveInHierarchy());
  EXPECT_EQ(Manager->etat_Reward2, Etat_Reward2::Closed);
}

TEST_F(HouseAdTest, AnInterstitialCardMayBeClosedAfterFiveSecondsAndOpensItsLink) {
  LogCapture capture;
  ASSERT_TRUE(Manager->InterstitielLoaded);
  Manager->ShowInterstitialAd();
  Frame();
  Button* close = BoundTo("Close");
  EXPECT_FALSE(close->IsPressable());
  // The link works while closing is still locked, and following it does not dismiss the card.
  ASSERT_TRUE(BoundTo("Open")->Click());
  EXPECT_EQ(Links.OpenedLinks().size(), 1u);
  // With the frame above this stays just under 5 s; the next 0.3 s takes it past.
  RunFor(4.8);
  EXPECT_FALSE(close->IsPressable());
  RunFor(0.3);
  ASSERT_TRUE(close->Click());
  Frames(2);
  EXPECT_FALSE(View->Card->ActiveInHierarchy());
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Inter Opened"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Inter Closed"));
}

TEST_F(HouseAdTest, WithAnotherServiceNothingIsDrawn) {
  Engine.services().Ads = &Ads;
  // The view checks which service is installed as it runs, so a single frame is enough to hide
  // both parts.
  Frame();
  EXPECT_FALSE(View->Banner->ActiveSelf());
  EXPECT_FALSE(View->Card->ActiveSelf());
  Engine.services().Ads = &House;  // the manager's ads go back to the service they came from
}

}  // namespace
}  // namespace zr
