/*
 * Drives AdManager against a recording ad service: tests raise ad events by hand, run simulated
 * time and then read back the requests, shows and destroys. SetUp starts a scene with one
 * configured manager, so the start-up requests are already on record when a test body begins, and
 * a test that looks only at later calls clears the records first. Events move three things that
 * the tests watch: the state of each rewarded slot, the interstitial flag and the help panel. The
 * hint flag in Demarage links the game to the ads, since it decides whether a finished ad opens
 * that panel.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/runtime/Log.h"
#include "shell/Demarage.h"
#include "support/GameFixture.h"

namespace zr {
namespace {

// The banner is left out because its request carries no keyword and a failed banner load is not
// retried, so loops over these units check what holds for the rest.
constexpr AdUnit kFullScreenUnits[] = {AdUnit::Interstitial, AdUnit::Rewarded1, AdUnit::Rewarded2,
                                       AdUnit::Rewarded3};

class AdManagerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    // PlayerWhantHelp is static and outlives a test. Without the reset, a hint armed in one test
    // would open the panel in the next.
    Demarage::ResetStatics();
    Settings.idBanner = "unit/banner";
    Settings.idInterstitial = "unit/interstitial";
    Settings.idReward = "unit/r1";
    Settings.idReward2 = "unit/r2";
    Settings.idReward3 = "unit/r3";
    Settings.RequestKeyword = "crosswords";
    StartScene("Persistent", [&](Scene& scene) {
      Manager = &scene.CreateObject("AdManager").AddComponent<AdManager>();
      // The settings go in while the scene is being built, so the ids and the keyword are in place
      // for the requests made at start.
      Manager->Configure(Settings);
      Panel = &scene.CreateObject("AideOuPanel");
      // The panel starts hidden, so a test that finds it active knows that an ad event opened it.
      Panel->SetActive(false);
    });
    Manager->AideOuPanel = Panel;
  }
  void TearDown() override { Demarage::ResetStatics(); }

  // Lets a test demand exactly one request for a unit without fixing the order in which the units
  // are asked for.
  int Count(const std::vector<AdUnit>& units, AdUnit unit) {
    return static_cast<int>(std::count(units.begin(), units.end(), unit));
  }

  AdSettings Settings;
  AdManager* Manager = nullptr;
  GameObject* Panel = nullptr;
};

TEST_F(AdManagerTest, RegistersAndRequestsEveryUnitAtStartWithTheSettings) {
  EXPECT_EQ(AdManager::instance, Manager);
  std::vector<AdUnit> expected = {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded1,
                                  AdUnit::Rewarded2, AdUnit::Rewarded3};
  EXPECT_EQ(Ads.Requested(), expected);
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Not_Selected);
  EXPECT_FALSE(Manager->InterstitielLoaded);
  // The countdown to the next round of requests starts full. The tolerance leaves room for time
  // that start-up may already have taken off it.
  EXPECT_NEAR(Manager->ads, AdManager::kReRequestSeconds, 0.1);

  EXPECT_EQ(Ads.UnitIdOf(AdUnit::Banner), "unit/banner");
  EXPECT_EQ(Ads.UnitIdOf(AdUnit::Interstitial), "unit/interstitial");
  EXPECT_EQ(Ads.UnitIdOf(AdUnit::Rewarded1), "unit/r1");
  EXPECT_EQ(Ads.UnitIdOf(AdUnit::Rewarded2), "unit/r2");
  EXPECT_EQ(Ads.UnitIdOf(AdUnit::Rewarded3), "unit/r3");
  // The banner's request is the plain one; the others carry the keyword.
  EXPECT_TRUE(Ads.KeywordsOf(AdUnit::Banner).empty());
  for (AdUnit unit : kFullScreenUnits)
    EXPECT_EQ(Ads.KeywordsOf(unit), std::vector<std::string>{"crosswords"}) << AdUnitName(unit);
  // An adaptive banner at the full width of the screen.
  ASSERT_TRUE(Ads.BannerSize());
  EXPECT_FLOAT_EQ(Ads.BannerSize()->Width, 720.0f);
}

TEST_F(AdManagerTest, ALaterManagerLeavesTheFirstRegisteredAndLoadsNothing) {
  Ads.ClearRecords();
  Engine.RegisterScene(
      "Again", [&](Scene& scene) { scene.CreateObject("AdManager").AddComponent<AdManager>(); });
  Engine.LoadScene("Again");
  Frames(2);
  EXPECT_EQ(AdManager::instance, Manager);
  // Both managers are alive after the load: the first survives the scene change, and the second
  // stays in place without taking over the instance.
  EXPECT_EQ(Engine.FindObjectsOfType<AdManager>().size(), 2u);
  EXPECT_TRUE(Ads.Requested().empty());
}

TEST_F(AdManagerTest, ABannerRequestDestroysTheOldBannerBeforeCreatingTheNew) {
  Ads.ClearRecords();
  // The start has already made a banner, so even this first call has an old one to destroy, and
  // two calls give two complete pairs.
  Manager->RequestBannerAd();
  Manager->RequestBannerAd();
  EXPECT_EQ(Ads.Calls(), (std::vector<std::string>{"Destroy banner", "Load banner",
                                                   "Destroy banner", "Load banner"}));
  Ads.ClearRecords();
  Manager->DestroyBannerAd();
  // Taking the banner away for good hides it first, while a new request destroys the old one
  // without a separate hide.
  EXPECT_EQ(Ads.Calls(), (std::vector<std::string>{"Hide banner", "Destroy banner"}));
  EXPECT_FALSE(Ads.BannerOnScreen());
}

TEST_F(AdManagerTest, DestroyInterstitialAdLeavesTheFlag) {
  // Making the ad ready also delivers its Loaded event, which is what turns InterstitielLoaded on
  // for the check below.
  Ads.SetLoaded(AdUnit::Interstitial);
  Manager->DestroyInterstitialAd();
  EXPECT_FALSE(Ads.HasAd(AdUnit::Interstitial));
  // The flag can therefore be true with no ad behind it, so code that shows the interstitial has
  // to ask the service as well.
  EXPECT_TRUE(Manager->InterstitielLoaded);
  Ads.ClearRecords();
  Manager->DestroyInterstitialAd();  // none left: nothing to do
  EXPECT_TRUE(Ads.Calls().empty());
}

// One row of the show order: the units made ready, the choice expected from them and the units
// that must then have been shown. Name becomes the suffix of the test, so it has to be unique and
// made of letters and digits.
struct OrderCase {
  const char* Name;
  std::vector<AdUnit> Loaded;
  AdChoice Expected;
  std::vector<AdUnit> Shown;
};

class ShowOrderTest : public AdManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ShowOrderTest, ShowsTheFirstReadyAd) {
  for (AdUnit unit : GetParam().Loaded) Ads.SetLoaded(unit);
  // Choosing has no side effect on the screen: after this call and the next one the service has
  // recorded a single show, not two.
  EXPECT_EQ(Manager->ChooseAd(), GetParam().Expected);
  EXPECT_EQ(Manager->ShowAdInOrder(), GetParam().Expected != AdChoice::None);
  EXPECT_EQ(Ads.Shown(), GetParam().Shown);
  // Ads that the game shows by itself are reported as Unasked, which sets them apart from those
  // the player requests with a button.
  for (AdPlacement placement : Ads.ShownPlacements()) EXPECT_EQ(placement, AdPlacement::Unasked);
}

// The rows put slots 3 and 2 before slot 1, and slot 1 before the interstitial. In the first row
// slots 1 and 3 are both ready, the choice is Reward3 and only Rewarded3 is shown, so slot 1 keeps
// its ad for later. With nothing ready the choice is None, the call returns false and the list of
// shows stays empty.
INSTANTIATE_TEST_SUITE_P(AdManager, ShowOrderTest,
                         ::testing::Values(OrderCase{"Slots1And3",
                                                     {AdUnit::Rewarded1, AdUnit::Rewarded3},
                                                     AdChoice::Reward3,
                                                     {AdUnit::Rewarded3}},
                                           OrderCase{"Slot2BeforeSlot1",
                                                     {AdUnit::Rewarded1, AdUnit::Rewarded2},
                                                     AdChoice::Reward2,
                                                     {AdUnit::Rewarded2}},
                                           OrderCase{"Slot1BeforeInterstitial",
                                                     {AdUnit::Interstitial, AdUnit::Rewarded1},
                                                     AdChoice::Reward1,
                                                     {AdUnit::Rewarded1}},
                                           OrderCase{"OnlyInterstitial",
                                                     {AdUnit::Interstitial},
                                                     AdChoice::Interstitial,
                                                     {AdUnit::Interstitial}},
                                           OrderCase{"Nothing", {}, AdChoice::None, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdManagerTest, TheInterstitialIsShownOnlyWhenTheServiceSaysItLoaded) {
  Manager->InterstitielLoaded = true;  // the flag says ready, the service does not
  // The choice goes by the flag, while the show itself depends on the service. A true result
  // therefore means that an ad was chosen, not that one was seen.
  EXPECT_TRUE(Manager->ShowAdInOrder());
  EXPECT_TRUE(Ads.Shown().empty());
}

TEST_F(AdManagerTest, AShowRefusedByTheServiceMarksTheSlotAndLoadsAFreshAd) {
  Ads.RefuseShows = true;
  Ads.SetLoaded(AdUnit::Rewarded2);
  // Cleared after the ad is ready, so the only request that can appear below is the one for the
  // replacement.
  Ads.ClearRecords();
  EXPECT_TRUE(Manager->ShowAdInOrder()) << "the action goes on without the ad";
  EXPECT_EQ(Manager->etat_Reward2, Etat_Reward2::Failed_To_Shown);
  // A failed show asks for a new ad at once. A failed load, by contrast, waits for the backoff.
  EXPECT_EQ(Ads.Requested(), std::vector<AdUnit>{AdUnit::Rewarded2});
}

TEST_F(AdManagerTest, TheSceneButtonsAskForTheAd) {
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.SetLoaded(AdUnit::Interstitial);
  // The methods are looked up by name, as a scene's button bindings do, so renaming one breaks
  // this call. Both shows must be recorded as Asked.
  ASSERT_TRUE(Manager->CallOperation("ShowRewardedAd"));
  ASSERT_TRUE(Manager->CallOperation("ShowInterstitialAd"));
  EXPECT_EQ(Ads.ShownPlacements(),
            (std::vector<AdPlacement>{AdPlacement::Asked, AdPlacement::Asked}));
}

// The slot table: each event of each slot's ad, the state it leaves and what the slot does.
struct SlotEventCase {
  // Joined to the slot number in the test's name, as in Slot2Closed.
  const char* Name;
  AdEvent Event;
  // Each slot has an enum type of its own, so a plain number lets one table serve all three. The
  // numbers must follow the order of those enums: 1 is Loaded and 0 is the state at start.
  int State;             // the slot's state after, as its number
  bool RequestedAtOnce;  // a fresh ad is asked for in the same breath
  bool Detached;         // the spent ad no longer reaches the slot
};

// Pairs every slot with every event, 3 slots by 6 events, so 18 tests run from one body.
class SlotTableTest : public AdManagerTest,
                      public ::testing::WithParamInterface<std::tuple<int, SlotEventCase>> {
 protected:
  // Brings the three enum types down to one number. Anything other than 1 or 2 reads slot 3, so
  // callers keep to 1 to 3.
  int SlotState(int slot) const {
    if (slot == 1) return static_cast<int>(Manager->etat_Reward1);
    if (slot == 2) return static_cast<int>(Manager->etat_Reward2);
    return static_cast<int>(Manager->etat_Reward3);
  }
};

TEST_P(SlotTableTest, EachEventSetsTheStateAndActs) {
  const auto& [slot, event] = GetParam();
  const AdUnit unit = slot == 1   ? AdUnit::Rewarded1
                      : slot == 2 ? AdUnit::Rewarded2
                                  : AdUnit::Rewarded3;
  // The other events need an ad that is ready, whereas Loaded is raised on a slot still in its
  // first state. Clearing afterwards leaves only the calls made by the event under test.
  if (event.Event != AdEvent::Loaded) Ads.SetLoaded(unit);
  Ads.ClearRecords();
  Ads.Raise(unit, event.Event);
  EXPECT_EQ(SlotState(slot), event.State);
  // The other slots must still be in their first state, which catches a handler wired to the wrong
  // slot.
  for (int other = 1; other <= 3; ++other) {
    if (other == slot) continue;
    EXPECT_EQ(SlotState(other), 0) << "slot " << other << " is untouched";
  }
  std::vector<std::string> expected;
  // The list is built in the order of the calls. Detaching has to come before loading, so that it
  // cuts off the spent ad and not the fresh one.
  if (event.Detached) expected.push_back("Detach " + std::string(AdUnitName(unit)));
  if (event.RequestedAtOnce) expected.push_back("Load " + std::string(AdUnitName(unit)));
  EXPECT_EQ(Ads.Calls(), expected);
  // SetUp left the hint unarmed, so even the EarnedReward rows must keep the panel shut.
  EXPECT_FALSE(Panel->ActiveSelf()) << "no hint was asked for";
}

// A failed load asks for nothing at once, because its retry is delayed. A failed show, a close and
// a reward each use up the ad, so a fresh one is requested straight away. Only the reward detaches
// the ad: a rewarded ad still closes afterwards, and that event would otherwise turn state 4 into
// 2.
INSTANTIATE_TEST_SUITE_P(
    AdManager, SlotTableTest,
    ::testing::Combine(
        ::testing::Values(1, 2, 3),
        ::testing::Values(SlotEventCase{"Loaded", AdEvent::Loaded, 1, false, false},
                          SlotEventCase{"FailedToLoad", AdEvent::FailedToLoad, 6, false, false},
                          SlotEventCase{"Opening", AdEvent::Opening, 3, false, false},
                          SlotEventCase{"FailedToShow", AdEvent::FailedToShow, 5, true, false},
                          SlotEventCase{"Closed", AdEvent::Closed, 2, true, false},
                          SlotEventCase{"EarnedReward", AdEvent::EarnedReward, 4, true, true})),
    [](const auto& info) {
      return "Slot" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param).Name;
    });

TEST_F(AdManagerTest, AfterARewardTheSpentAdsClosingLeavesTheSlotRewarded) {
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::Opening);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::EarnedReward);
  // The spent ad was detached, then replaced: nothing of it reaches the slot.
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Rewarded);
  // The replacement is connected to the slot again, so its Loaded event moves the state on from
  // Rewarded.
  Ads.SetLoaded(AdUnit::Rewarded1);
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Loaded);
}

TEST_F(AdManagerTest, ARewardShowsTheHelpPanelForTwoSecondsOnlyForAHint) {
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::EarnedReward);  // an ad for a grid change
  EXPECT_FALSE(Panel->ActiveSelf());
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Rewarded);

  // The same event now has a different effect: only the armed hint makes the reward open the
  // panel.
  Demarage::PlayerWhantHelp = true;
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::EarnedReward);
  EXPECT_TRUE(Panel->ActiveSelf());
  EXPECT_TRUE(Demarage::PlayerWhantHelp) << "the board applies the hint to the next word";
  // The two runs bracket the two seconds: at 1.9 s the panel is still open, and at 2.1 s it has
  // gone.
  RunFor(1.9);
  EXPECT_TRUE(Panel->ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(Panel->ActiveSelf());
}

TEST_F(AdManagerTest, AnAdClosedBeforeItsRewardKeepsTheHintArmedAndShowsNoPanel) {
  Demarage::PlayerWhantHelp = true;
  Ads.SetLoaded(AdUnit::Rewarded3);
  Ads.Raise(AdUnit::Rewarded3, AdEvent::Opening);
  // On a rewarded slot the reward opens the panel, not the closing. Leaving early therefore
  // changes the state to Closed but neither shows help nor uses up the hint.
  Ads.Raise(AdUnit::Rewarded3, AdEvent::Closed);
  EXPECT_EQ(Manager->etat_Reward3, Etat_Reward3::Closed);
  EXPECT_FALSE(Panel->ActiveSelf());
  EXPECT_TRUE(Demarage::PlayerWhantHelp);
}

// The same closing is run with and without an armed hint; only the panel may differ between the
// two.
struct ClosedCase {
  const char* Name;
  bool HintArmed;
};

class InterstitialClosedTest : public AdManagerTest,
                               public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(InterstitialClosedTest, LogsShowsThePanelOnlyForAHintAndLoadsANewOne) {
  Demarage::PlayerWhantHelp = GetParam().HintArmed;
  Ads.SetLoaded(AdUnit::Interstitial);
  Manager->ShowInterstitialAd();
  LogCapture capture;
  Ads.Raise(AdUnit::Interstitial, AdEvent::Opening);
  EXPECT_TRUE(Manager->InterstitielLoaded) << "the flag stays while the ad is on screen";
  // Cleared between the two events, so the calls checked below come from the closing alone.
  Ads.ClearRecords();
  Ads.Raise(AdUnit::Interstitial, AdEvent::Closed);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Inter Opened"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Inter Closed"));
  EXPECT_FALSE(Manager->InterstitielLoaded);
  // The spent interstitial is destroyed before its successor is requested.
  EXPECT_EQ(Ads.Calls(), (std::vector<std::string>{"Destroy interstitial", "Load interstitial"}));
  // An interstitial has no reward event, so its closing is the moment at which an armed hint opens
  // the panel.
  EXPECT_EQ(Panel->ActiveSelf(), GetParam().HintArmed);
  // Runs past the two seconds of display, after which both cases look the same.
  RunFor(2.1);
  EXPECT_FALSE(Panel->ActiveSelf());
  // The flag went down with the closing and comes back only when the replacement reports that it
  // has loaded.
  Ads.SetLoaded(AdUnit::Interstitial);
  EXPECT_TRUE(Manager->InterstitielLoaded);
}

INSTANTIATE_TEST_SUITE_P(AdManager, InterstitialClosedTest,
                         ::testing::Values(ClosedCase{"HintArmed", true},
                                           ClosedCase{"NoHint", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdManagerTest, StartUpOfflineRetriesTheFullScreenAdsWithBackoffNeverTheBanner) {
  LogCapture capture;
  // Every load fails, every time; the banner has no handlers and is never asked again.
  auto fail_all = [&] {
    for (AdUnit unit : kFullScreenUnits) Ads.Raise(unit, AdEvent::FailedToLoad);
  };
  fail_all();
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Inter Failed"));
  EXPECT_FALSE(Manager->InterstitielLoaded);
  EXPECT_EQ(Manager->ChooseAd(), AdChoice::None);
  Ads.ClearRecords();
  // One frame gives a wrongly immediate retry the chance to show itself.
  Frames(1);
  EXPECT_TRUE(Ads.Requested().empty()) << "no request at once: that would loop while offline";

  // Asked again 1 s, then 2 s, then 4 s after each failure.
  for (double delay : {1.0, 2.0, 4.0}) {
    // Stops just short of the due time and then steps over it: for the 2 s delay it looks at 1.95
    // s and again at 2.05 s.
    RunFor(delay - 0.05);
    EXPECT_TRUE(Ads.Requested().empty()) << delay;
    RunFor(0.1);
    for (AdUnit unit : kFullScreenUnits) EXPECT_EQ(Count(Ads.Requested(), unit), 1) << delay;
    Ads.ClearRecords();
    // Failing once more doubles the next delay, which is counted from this new failure and not
    // from the start of the test.
    fail_all();
  }
  EXPECT_EQ(Count(Ads.Requested(), AdUnit::Banner), 0);
  EXPECT_EQ(Manager->etat_Reward1, Etat_Reward1::Failed_To_Load);
}

TEST_F(AdManagerTest, TheBackoffStopsAtAMinuteAndStartsOverAfterALoad) {
  // The delays for the nine failures are 1, 2, 4, 8, 16, 32, 60, 60 and 60 s: doubling 32 would
  // give 64, which the limit cuts to 60.
  double expected = 1.0;
  for (int failure = 0; failure < 9; ++failure) {
    Ads.Raise(AdUnit::Rewarded2, AdEvent::FailedToLoad);
    // DueAt holds a value only while a retry is pending, so this is asserted before it is
    // dereferenced.
    ASSERT_TRUE(Manager->Retry(2).DueAt());
    EXPECT_NEAR(*Manager->Retry(2).DueAt() - Engine.Time().UnscaledTime, expected, 1e-9) << failure;
    // Goes slightly past the due time, so the retry has been made before the next failure is
    // raised.
    RunFor(expected + 0.02);
    expected = std::min(expected * 2.0, 60.0);
  }
  // One successful load resets the delay, so the failure that follows waits 1 s instead of 60.
  Ads.SetLoaded(AdUnit::Rewarded2);
  Ads.Raise(AdUnit::Rewarded2, AdEvent::FailedToLoad);
  EXPECT_NEAR(*Manager->Retry(2).DueAt() - Engine.Time().UnscaledTime, 1.0, 1e-9);
}

TEST_F(AdManagerTest, SlotsNotReadyAreRequestedAgainEveryHundredSecondsSlotThreeFirst) {
  Ads.SetLoaded(AdUnit::Rewarded2);
  Ads.SetLoaded(AdUnit::Rewarded1);
  Ads.SetLoaded(AdUnit::Rewarded3);
  Ads.Raise(AdUnit::Rewarded1, AdEvent::Closed);
  Ads.Raise(AdUnit::Rewarded3, AdEvent::Closed);
  // Each closing has already asked for a new ad at once. Those requests are dropped from the
  // record, and since no load is reported the two slots remain not ready.
  Ads.ClearRecords();
  // Looks one second before the interval ends and then one second after it.
  RunFor(AdManager::kReRequestSeconds - 1.0);
  EXPECT_TRUE(Ads.Requested().empty());
  RunFor(2.0);
  EXPECT_EQ(Ads.Requested(), (std::vector<AdUnit>{AdUnit::Rewarded3, AdUnit::Rewarded1}));
  EXPECT_EQ(Manager->etat_Reward2, Etat_Reward2::Loaded) << "a loaded slot keeps its ad";
}

}  // namespace
}  // namespace zr
