/*
 * Checks the ad service that has no ads: loads and shows end in failure events, delivered when the
 * queue is drained and not inside the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/NoAdService.h"

namespace zr {
namespace {

TEST(NoAdService, EveryLoadFailsThroughTheQueueAndNothingShows) {
  MainThreadQueue queue;
  NoAdService ads(queue);
  std::vector<AdEvent> events;
  ads.LoadBanner("banner", ads.AdaptiveBannerSize(720.0f), AdPosition::Bottom, AdRequest{});
  ads.Load(AdUnit::Rewarded1, "unit", AdRequest{}, [&](AdEvent event) { events.push_back(event); });
  EXPECT_TRUE(events.empty()) << "never inside the call";
  queue.Drain();
  EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::FailedToLoad});
  // A failed load still leaves the unit with an ad object, so HasAd alone does not mean that
  // something can be shown.
  EXPECT_TRUE(ads.HasAd(AdUnit::Rewarded1));
  EXPECT_FALSE(ads.IsLoaded(AdUnit::Rewarded1));
  ads.Show(AdUnit::Rewarded1, AdPlacement::Asked);
  queue.Drain();
  EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::FailedToLoad, AdEvent::FailedToShow}));
  // The banner load has no callback, so its failure can be seen just by the banner staying off
  // screen.
  EXPECT_FALSE(ads.BannerOnScreen());
  EXPECT_FALSE(ads.FullScreenAd());
}

}  // namespace
}  // namespace zr
