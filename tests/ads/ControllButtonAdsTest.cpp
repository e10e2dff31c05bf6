/*
 * Checks that the ads button is visible only while a rewarded slot has an ad ready. Each step
 * changes an ad and then runs one frame, because the button is updated by frame and not by the
 * event.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/ControllButtonAds.h"
#include "support/GameFixture.h"

namespace zr {
namespace {

class ControllButtonAdsTest : public test::GameFixture {
 protected:
  void SetUp() override {
    StartScene("Game", [&](Scene& scene) {
      scene.CreateObject("AdManager").AddComponent<AdManager>();
      GameObject& bar = scene.CreateObject("ToolBar");
      Button = &bar.CreateChild("AdsButton");
      // The component sits on the bar, which stays active while the button is switched off.
      bar.AddComponent<ControllButtonAds>().ButtonAds = Button;
    });
  }
  GameObject* Button = nullptr;
};

TEST_F(ControllButtonAdsTest, TheButtonFollowsTheRewardedSlotsFrameByFrame) {
  Frame();
  EXPECT_FALSE(Button->ActiveSelf()) << "nothing loaded yet";
  Ads.SetLoaded(AdUnit::Interstitial);
  Frame();
  EXPECT_FALSE(Button->ActiveSelf()) << "a loaded interstitial does not count";
  Ads.SetLoaded(AdUnit::Rewarded2);
  Frame();
  EXPECT_TRUE(Button->ActiveSelf()) << "shown on the next frame";
  Ads.Raise(AdUnit::Rewarded2, AdEvent::Opening);
  Frame();
  EXPECT_FALSE(Button->ActiveSelf());
  Ads.SetLoaded(AdUnit::Rewarded3);
  Frame();
  EXPECT_TRUE(Button->ActiveSelf());
}

}  // namespace
}  // namespace zr
