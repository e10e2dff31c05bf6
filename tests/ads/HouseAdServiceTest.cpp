/*
 * Tests the built-in ad service on its own, without a game engine. Load and Show only put their
 * events on the main thread queue, and draining it delivers them to the callback, which notes
 * their order.
 */
#include "platform/ads/HouseAdService.h"

#include <gtest/gtest.h>

#include <vector>

namespace zr {
namespace {

class HouseAdServiceTest : public ::testing::Test {
 protected:
  void Load(AdUnit unit) {
    Ads.Load(unit, "unit-id", [this](AdEvent event) { Events.push_back(event); });
  }
  // Declared before Ads, which is built from it: members are constructed in order and destroyed in
  // reverse.
  MainThreadQueue Queue;
  HouseAdService Ads{Queue};
  std::vector<AdEvent> Events;
};

TEST_F(HouseAdServiceTest, AnAdLoadsThroughTheQueue) {
  Load(AdUnit::Interstitial);
  EXPECT_TRUE(Ads.HasAd(AdUnit::Interstitial));
  EXPECT_FALSE(Ads.IsLoaded(AdUnit::Interstitial));
  EXPECT_TRUE(Events.empty());
  Queue.Drain();
  EXPECT_TRUE(Ads.IsLoaded(AdUnit::Interstitial));
  EXPECT_EQ(Events, std::vector<AdEvent>{AdEvent::Loaded});
}

TEST_F(HouseAdServiceTest, ShowingARewardedAdGrantsTheRewardThenCloses) {
  // Show needs an ad that has loaded, so the queue is drained first and the Loaded event is
  // cleared away.
  Load(AdUnit::Rewarded2);
  Queue.Drain();
  Events.clear();
  Ads.Show(AdUnit::Rewarded2);
  EXPECT_FALSE(Ads.IsLoaded(AdUnit::Rewarded2));  // spent
  Queue.Drain();
  EXPECT_EQ(Events, (std::vector<AdEvent>{AdEvent::Opening, AdEvent::EarnedReward, AdEvent::Closed}));
}

TEST_F(HouseAdServiceTest, AnInterstitialGrantsNoReward) {
  Load(AdUnit::Interstitial);
  Queue.Drain();
  Events.clear();
  Ads.Show(AdUnit::Interstitial);
  Queue.Drain();
  EXPECT_EQ(Events, (std::vector<AdEvent>{AdEvent::Opening, AdEvent::Closed}));
}

TEST_F(HouseAdServiceTest, ShowingAnAdNotReadyFails) {
  Load(AdUnit::Rewarded1);
  Ads.Show(AdUnit::Rewarded1);  // not loaded yet
  Queue.Drain();
  // The failure is queued behind the pending Loaded, so both arrive in that order.
  EXPECT_EQ(Events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::FailedToShow}));
}

TEST_F(HouseAdServiceTest, EventsOfAReplacedOrDestroyedAdAreDropped) {
  Load(AdUnit::Rewarded3);
  // The Loaded event is already waiting when the ad goes, so it has to be discarded at delivery.
  Ads.Destroy(AdUnit::Rewarded3);
  Queue.Drain();
  EXPECT_TRUE(Events.empty());
  Load(AdUnit::Rewarded3);
  Load(AdUnit::Rewarded3);  // the first one's Loaded must not arrive twice
  Queue.Drain();
  EXPECT_EQ(Events, std::vector<AdEvent>{AdEvent::Loaded});
}

}  // namespace
}  // namespace zr
