/*
 * Drives the house ad service on a hand-made clock and main-thread queue, so loads, countdowns and
 * the frequency cap pass without real waiting. A test calls the service, moves time on with
 * RunFor, then compares the events collected per ad unit with the state the service reports. State
 * such as OnScreen changes within the call, but events arrive through the queue and need at least
 * one drained frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/ads/HouseAdService.h"

namespace zr {
namespace {

using Events = std::vector<AdEvent>;

class HouseAdServiceTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  HouseAdServiceTest() { Settings.LoadDelaySeconds = 1.0; }

  // Builds the service at the first call, so a test can still change Settings before it calls this
  // or a helper that does.
  HouseAdService& Ads() {
    if (!Service) Service = std::make_unique<HouseAdService>(Queue, Time, Settings);
    return *Service;
  }
  // The callback files each event under the unit it was loaded for, so a test can tell apart the
  // events of several ads.
  void Load(AdUnit unit) {
    Ads().Load(unit, "unit-id", AdRequest{},
               [this, unit](AdEvent event) { Seen[unit].push_back(event); });
  }
  // Frames of game time, each draining the main-thread queue as the runtime does.
  void RunFor(double seconds) {
    // The small subtraction keeps rounding from adding a frame: RunFor(kFrame) ends just short of
    // one frame ahead, so the loop runs once.
    const double end = Time.UnscaledTime + seconds - 1e-9;
    while (Time.UnscaledTime < end) {
      // Time moves before the queue drains, so work run in this frame already sees the new time.
      Time.UnscaledTime += kFrame;
      Queue.Drain();
    }
  }
  void LoadAndWait(std::initializer_list<AdUnit> units) {
    for (AdUnit unit : units) Load(unit);
    // Two frames more than the delay leave room for the load to complete and its event to be
    // delivered.
    RunFor(Settings.LoadDelaySeconds + 2 * kFrame);
    // Drops the Loaded events, so that a test sees just what its own steps cause.
    Seen.clear();
  }

  MainThreadQueue Queue;
  FrameTime Time;
  AdSettings Settings;
  // Declared after the queue, clock and settings it is built with, so it is destroyed before them.
  std::unique_ptr<HouseAdService> Service;
  // Indexing adds an empty entry for a unit without events, so Seen.empty() has to be checked
  // before Seen[unit] is used.
  std::map<AdUnit, Events> Seen;
};

TEST_F(HouseAdServiceTest, AnAdLoadsAfterTheDelayLikeANetwork) {
  Load(AdUnit::Interstitial);
  // HasAd is true from the request on, while IsLoaded waits for the delay of 1.0 s: false after
  // 0.9 s, true after 1.1 s.
  EXPECT_TRUE(Ads().HasAd(AdUnit::Interstitial));
  RunFor(0.9);
  EXPECT_FALSE(Ads().IsLoaded(AdUnit::Interstitial));
  EXPECT_TRUE(Seen.empty());
  RunFor(0.2);
  EXPECT_TRUE(Ads().IsLoaded(AdUnit::Interstitial));
  EXPECT_EQ(Seen[AdUnit::Interstitial], Events{AdEvent::Loaded});
}

TEST_F(HouseAdServiceTest, ARewardedAdGrantsItsRewardOnlyWhenTheCountdownRanOutThenClosesItself) {
  LoadAndWait({AdUnit::Rewarded2});
  Ads().Show(AdUnit::Rewarded2, AdPlacement::Asked);
  ASSERT_TRUE(Ads().OnScreen());
  EXPECT_TRUE(Ads().OnScreen()->Rewarded);
  EXPECT_DOUBLE_EQ(Ads().OnScreen()->SecondsLeft, HouseAdService::kCountdownSeconds);
  EXPECT_EQ(Ads().FullScreenAd(), AdUnit::Rewarded2);
  EXPECT_TRUE(Seen.empty()) << "no event inside the call that caused it";
  // Stops 0.1 s short of the countdown, where the reward must still be missing. The next run of
  // 0.2 s crosses the end, and the reward has to come before Closed.
  RunFor(HouseAdService::kCountdownSeconds - 0.1);
  EXPECT_EQ(Seen[AdUnit::Rewarded2], Events{AdEvent::Opening});
  RunFor(0.2);
  EXPECT_EQ(Seen[AdUnit::Rewarded2],
            (Events{AdEvent::Opening, AdEvent::EarnedReward, AdEvent::Closed}));
  EXPECT_FALSE(Ads().OnScreen());
  EXPECT_FALSE(Ads().IsLoaded(AdUnit::Rewarded2)) << "a shown ad is spent";
}

TEST_F(HouseAdServiceTest, ARewardedAdClosedEarlyGivesNoReward) {
  LoadAndWait({AdUnit::Rewarded1});
  Ads().Show(AdUnit::Rewarded1, AdPlacement::Asked);
  RunFor(2.0);
  ASSERT_TRUE(Ads().OnScreen()->Closable);
  Ads().Close();
  // Runs a whole countdown after the close, so a reward still pending from the closed ad would
  // turn up here.
  RunFor(HouseAdService::kCountdownSeconds);
  EXPECT_EQ(Seen[AdUnit::Rewarded1], (Events{AdEvent::Opening, AdEvent::Closed}));
}

TEST_F(HouseAdServiceTest, AnInterstitialMayBeClosedOnlyAfterItsCountdown) {
  LoadAndWait({AdUnit::Interstitial});
  Ads().Show(AdUnit::Interstitial, AdPlacement::Asked);
  RunFor(3.0);
  EXPECT_FALSE(Ads().OnScreen()->Closable);
  Ads().Close();
  EXPECT_TRUE(Ads().OnScreen()) << "closing before the countdown ran out is ignored";
  // 3.0 s and 2.1 s make 5.1 s on screen, which is past the countdown. Unlike a rewarded ad, the
  // interstitial then stays until Close is called.
  RunFor(2.1);
  EXPECT_TRUE(Ads().OnScreen()->Closable);
  EXPECT_EQ(Seen[AdUnit::Interstitial], Events{AdEvent::Opening}) << "it waits for the player";
  Ads().Close();
  RunFor(kFrame);
  EXPECT_EQ(Seen[AdUnit::Interstitial], (Events{AdEvent::Opening, AdEvent::Closed}));
  EXPECT_FALSE(Ads().FullScreenAd());
}

TEST_F(HouseAdServiceTest, AShowFailsForAnAdNotLoadedOrWhileAnotherIsOnScreen) {
  Load(AdUnit::Rewarded1);
  Ads().Show(AdUnit::Rewarded1, AdPlacement::Asked);  // still loading
  RunFor(0.1);
  EXPECT_EQ(Seen[AdUnit::Rewarded1], Events{AdEvent::FailedToShow});
  // Also clears the FailedToShow of the first half, so the second half starts with no events.
  LoadAndWait({AdUnit::Rewarded2, AdUnit::Rewarded3});
  Ads().Show(AdUnit::Rewarded2, AdPlacement::Asked);
  Ads().Show(AdUnit::Rewarded3, AdPlacement::Asked);
  RunFor(0.1);
  EXPECT_EQ(Seen[AdUnit::Rewarded3], Events{AdEvent::FailedToShow});
  // The failed show must leave the ad already on screen in place.
  EXPECT_EQ(Ads().FullScreenAd(), AdUnit::Rewarded2);
}

TEST_F(HouseAdServiceTest, EventsOfAReplacedDestroyedOrDetachedAdAreDropped) {
  Load(AdUnit::Rewarded3);
  Ads().Destroy(AdUnit::Rewarded3);
  RunFor(2.0);
  EXPECT_TRUE(Seen.empty());
  Load(AdUnit::Rewarded3);
  // The same unit is loaded twice before any frame runs. Exactly one Loaded may arrive, which
  // shows that the second load replaced the first.
  Load(AdUnit::Rewarded3);  // the first one's Loaded must not arrive
  RunFor(2.0);
  EXPECT_EQ(Seen[AdUnit::Rewarded3], Events{AdEvent::Loaded});
  Seen.clear();
  Ads().Show(AdUnit::Rewarded3, AdPlacement::Asked);
  // No frame has run since Show, so even the Opening event that is still on its way must be
  // dropped.
  Ads().Detach(AdUnit::Rewarded3);
  RunFor(HouseAdService::kCountdownSeconds + 0.1);
  EXPECT_TRUE(Seen.empty());
  EXPECT_FALSE(Ads().OnScreen()) << "a detached ad still runs to its end";
}

TEST_F(HouseAdServiceTest, UnaskedAdsAreRefusedDuringTheCapAskedOnesNever) {
  Settings.FrequencyCapSeconds = 30.0;
  LoadAndWait({AdUnit::Rewarded1, AdUnit::Rewarded2, AdUnit::Rewarded3});
  Ads().Show(AdUnit::Rewarded3, AdPlacement::Unasked);
  Ads().Close();
  EXPECT_TRUE(Ads().Capped());
  // The refusal sends no event: the list checked further down for Rewarded2 holds just the Opening
  // and Closed of the asked show.
  Ads().Show(AdUnit::Rewarded2, AdPlacement::Unasked);
  EXPECT_FALSE(Ads().OnScreen()) << "refused: dropped";
  EXPECT_TRUE(Ads().IsLoaded(AdUnit::Rewarded2)) << "the refused ad stays for a hint";
  Ads().Show(AdUnit::Rewarded2, AdPlacement::Asked);
  EXPECT_EQ(Ads().FullScreenAd(), AdUnit::Rewarded2);
  Ads().Close();
  RunFor(0.1);
  EXPECT_EQ(Seen[AdUnit::Rewarded2], (Events{AdEvent::Opening, AdEvent::Closed}));

  // The asked ad started the cap again.
  RunFor(29.0);
  // 29.1 s have passed since the asked show, 0.1 and 29.0, so the cap of 30 s still holds. Another
  // 1.1 s makes 30.2 s and ends it.
  Ads().Show(AdUnit::Rewarded1, AdPlacement::Unasked);
  EXPECT_FALSE(Ads().OnScreen());
  RunFor(1.1);
  EXPECT_FALSE(Ads().Capped());
  Ads().Show(AdUnit::Rewarded1, AdPlacement::Unasked);
  EXPECT_EQ(Ads().FullScreenAd(), AdUnit::Rewarded1);
}

TEST_F(HouseAdServiceTest, NoInterstitialIsReadyDuringTheCap) {
  Settings.FrequencyCapSeconds = 30.0;
  // Both ads are loaded before the cap starts, as the point is what happens to an interstitial
  // that was ready.
  LoadAndWait({AdUnit::Interstitial, AdUnit::Rewarded1});
  Ads().Show(AdUnit::Rewarded1, AdPlacement::Unasked);
  RunFor(0.1);
  EXPECT_FALSE(Ads().IsLoaded(AdUnit::Interstitial));
  EXPECT_EQ(Seen[AdUnit::Interstitial], Events{AdEvent::FailedToLoad})
      << "the loaded one is withdrawn";

  Load(AdUnit::Interstitial);  // the controller asks again
  // With the 0.1 s before, 30.1 s have passed since the show. The cap is over, but the load delay
  // of 1.0 s counts from its end, so the ad is ready at about 31 s.
  RunFor(30.0);
  EXPECT_FALSE(Ads().Capped());
  EXPECT_FALSE(Ads().IsLoaded(AdUnit::Interstitial));
  RunFor(Settings.LoadDelaySeconds + 0.1);
  EXPECT_TRUE(Ads().IsLoaded(AdUnit::Interstitial)) << "it completes a load delay after the cap";
}

TEST_F(HouseAdServiceTest, ACapOfZeroRefusesNothing) {
  Settings.FrequencyCapSeconds = 0.0;
  LoadAndWait({AdUnit::Interstitial, AdUnit::Rewarded1, AdUnit::Rewarded2});
  Ads().Show(AdUnit::Rewarded1, AdPlacement::Unasked);
  Ads().Close();
  // With no cap, the loaded interstitial is not withdrawn by the show of another ad.
  EXPECT_TRUE(Ads().IsLoaded(AdUnit::Interstitial));
  Ads().Show(AdUnit::Rewarded2, AdPlacement::Unasked);
  EXPECT_EQ(Ads().FullScreenAd(), AdUnit::Rewarded2);
}

TEST_F(HouseAdServiceTest, TheBannerShowsOnceLoadedUntilHiddenOrReplaced) {
  const AdSize size = Ads().AdaptiveBannerSize(720.0f);
  EXPECT_FLOAT_EQ(size.Width, 720.0f);
  EXPECT_FLOAT_EQ(size.Height, 100.0f);
  Ads().LoadBanner("banner-id", size, AdPosition::Bottom, AdRequest{});
  EXPECT_FALSE(Ads().BannerOnScreen());
  RunFor(1.1);
  EXPECT_TRUE(Ads().BannerOnScreen());
  // The creative number tells one loaded banner from the next, since both use the same unit id and
  // size.
  const unsigned long first = Ads().BannerCreative();
  Ads().LoadBanner("banner-id", size, AdPosition::Bottom, AdRequest{});
  EXPECT_FALSE(Ads().BannerOnScreen()) << "the new banner loads first";
  RunFor(1.1);
  EXPECT_TRUE(Ads().BannerOnScreen());
  EXPECT_NE(Ads().BannerCreative(), first);
  Ads().HideBanner();
  EXPECT_FALSE(Ads().BannerOnScreen());
  Ads().Destroy(AdUnit::Banner);
  EXPECT_FALSE(Ads().HasAd(AdUnit::Banner));
}

TEST_F(HouseAdServiceTest, WorkQueuedByAServiceThatIsGoneDoesNothing) {
  Load(AdUnit::Interstitial);
  // The load is still pending in the queue, which outlives the service. Draining it must neither
  // reach the destroyed service nor report an event.
  Service.reset();
  RunFor(2.0);
  EXPECT_TRUE(Seen.empty());
}

}  // namespace
}  // namespace zr
