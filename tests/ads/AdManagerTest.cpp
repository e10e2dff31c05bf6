#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "support/GameFixture.h"
#include "platform/runtime/Log.h"
#include "shell/Demarage.h"

namespace zr {
namespace {

class AdManagerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    StartScene("Persistent", [&](Scene& scene) {
      Manager = &scene.CreateObject("AdManager").AddComponent<AdManager>();
      Panel = &scene.CreateObject("AideOuPanel");
      Panel->SetActive(false);
    });
    Manager->AideOuPanel = Panel;
  }
  AdManager* Manager = nullptr;
  GameObject* Panel = nullptr;
};

TEST_F(AdManagerTest, RegistersAndRequestsEveryUnitAtStart) {
  EXPECT_EQ(AdManager::instance, Manager);
  std::vector<AdUnit> expected = {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded1, AdUnit::Rewarded2,
                                  AdUnit::Rewarded3};
  EXPECT_EQ(Ads.Requested(), expected);
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Not_Selected);
  EXPECT_FALSE(Manager->InterstitielLoaded);
}

TEST_F(AdManagerTest, LaterManagerLeavesTheFirstRegisteredAndLoadsNothing) {
  Ads.ClearRecords();
  Engine.RegisterScene("Again", [&](Scene& scene) { scene.CreateObject("AdManager").AddComponent<AdManager>(); });
  Engine.LoadScene("Again");
  Frames(2);
  EXPECT_EQ(AdManager::instance, Manager);
  EXPECT_EQ(Engine.FindObjectsOfType<AdManager>().size(), 2u);
  EXPECT_TRUE(Ads.Requested().empty());
}

TEST_F(AdManagerTest, EventsMoveTheSlotStates) {
  Ads.SetLoaded(AdUnit::Rewarded2);
  Ads.SetLoaded(AdUnit::Interstitial);
  EXPECT_EQ(Manager->etat_Reward2, Etat_Reward2::Loaded);
  EXPECT_TRUE(Manager->InterstitielLoaded);
  Ads.Raise(AdUnit::Rewarded2, AdEvent::EarnedReward);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::FailedToLoad);
  Ads.Raise(AdUnit::Interstitial, AdEvent::Closed);
  EXPECT_EQ(Manager->etat_Reward2, Etat_Reward2::Rewarded);
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Failed_To_Load);
  EXPECT_FALSE(Manager->InterstitielLoaded);
}

struct OrderCase {
  const char* Name;
  std::vector<AdUnit> Loaded;
  AdChoice Expected;
  std::vector<AdUnit> Shown;
};

class ShowOrderTest : public AdManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ShowOrderTest, ShowsTheFirstReadyAd) {
  for (AdUnit unit : GetParam().Loaded) Ads.SetLoaded(unit);
  EXPECT_EQ(Manager->ChooseAd(), GetParam().Expected);
  EXPECT_EQ(Manager->ShowAdInOrder(), GetParam().Expected != AdChoice::None);
  EXPECT_EQ(Ads.Shown(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    AdManager, ShowOrderTest,
    ::testing::Values(
        OrderCase{"Slots1And3", {AdUnit::Rewarded1, AdUnit::Rewarded3}, AdChoice::Reward3, {AdUnit::Rewarded3}},
        OrderCase{"Slot2BeforeSlot1", {AdUnit::Rewarded1, AdUnit::Rewarded2}, AdChoice::Reward2, {AdUnit::Rewarded2}},
        OrderCase{"Slot1BeforeInterstitial", {AdUnit::Interstitial, AdUnit::Rewarded1}, AdChoice::Reward1,
                  {AdUnit::Rewarded1}},
        OrderCase{"OnlyInterstitial", {AdUnit::Interstitial}, AdChoice::Interstitial, {AdUnit::Interstitial}},
        OrderCase{"Nothing", {}, AdChoice::None, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdManagerTest, InterstitialIsShownOnlyWhenTheServiceSaysItLoaded) {
  Manager->InterstitielLoaded = true;  // the flag says ready, the service does not
  EXPECT_TRUE(Manager->ShowAdInOrder());
  EXPECT_TRUE(Ads.Shown().empty());
}

TEST_F(AdManagerTest, CloseHelpOuHidesThePanel) {
  Panel->SetActive(true);
  Manager->Invoke("CloseHelpOu", 2.0);
  RunFor(2.0);
  EXPECT_FALSE(Panel->ActiveSelf());
}

struct ReplaceCase {
  const char* Name;
  AdUnit Unit;
  AdEvent Event;
};

class ReplacedAdTest : public AdManagerTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplacedAdTest, ASpentOrFailedAdIsRequestedAgainAtOnce) {
  Ads.SetLoaded(GetParam().Unit);
  Ads.ClearRecords();
  Ads.Raise(GetParam().Unit, GetParam().Event);
  EXPECT_EQ(Ads.Requested(), std::vector<AdUnit>{GetParam().Unit});
}

INSTANTIATE_TEST_SUITE_P(
    AdManager, ReplacedAdTest,
    ::testing::Values(ReplaceCase{"RewardFailedToLoad", AdUnit::Rewarded1, AdEvent::FailedToLoad},
                      ReplaceCase{"RewardFailedToShow", AdUnit::Rewarded2, AdEvent::FailedToShow},
                      ReplaceCase{"RewardClosed", AdUnit::Rewarded3, AdEvent::Closed},
                      ReplaceCase{"RewardEarned", AdUnit::Rewarded1, AdEvent::EarnedReward},
                      ReplaceCase{"InterstitialFailed", AdUnit::Interstitial, AdEvent::FailedToLoad},
                      ReplaceCase{"InterstitialClosed", AdUnit::Interstitial, AdEvent::Closed}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdManagerTest, ARewardOrAClosedInterstitialShowsTheHelpPanelOnlyForAHint) {
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::EarnedReward);  // an ad for a grid change
  EXPECT_FALSE(Panel->ActiveSelf());
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Rewarded);

  Demarage::PlayerWhantHelp = true;
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::EarnedReward);
  EXPECT_TRUE(Panel->ActiveSelf());
  EXPECT_TRUE(Demarage::PlayerWhantHelp);  // the board applies the hint to the next word
  RunFor(2.0);
  EXPECT_FALSE(Panel->ActiveSelf());

  LogCapture capture;
  Ads.SetLoaded(AdUnit::Interstitial);
  Ads.Raise(AdUnit::Interstitial, AdEvent::Closed);
  EXPECT_TRUE(Panel->ActiveSelf());
  EXPECT_FALSE(Manager->InterstitielLoaded);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Inter Closed"));
}

TEST_F(AdManagerTest, SlotsNotReadyAreRequestedAgainEveryHundredSeconds) {
  Ads.SetLoaded(AdUnit::Rewarded2);
  Ads.ClearRecords();
  RunFor(AdManager::kReRequestSeconds - 1.0);
  EXPECT_TRUE(Ads.Requested().empty());
  RunFor(2.0);
  EXPECT_EQ(Ads.Requested(), (std::vector<AdUnit>{AdUnit::Rewarded3, AdUnit::Rewarded1}));
  EXPECT_EQ(Manager->etat_Reward2, Etat_Reward2::Loaded);
}

}  // namespace
}  // namespace zr
