/*
 * Checks the easing curves as plain functions, then plays scale tweens frame by frame on a box
 * that starts at scale zero. Tween::Scale works through a Tween component on the box's own object,
 * which the tests ask whether it is still running.
 */
#include <gtest/gtest.h>

#include "platform/ui/Tween.h"
#include "platform/ui/UiFixture.h"

namespace zr {
namespace {

using test::UiFixture;

TEST(Ease, SpringPassesItsSampleValuesAndEndsAtOne) {
  const std::pair<float, float> samples[] = {
      {0.0f, 0.0f}, {0.1f, 0.313f}, {0.3f, 0.761f}, {0.5f, 1.051f}, {0.7f, 1.022f}, {0.9f, 1.004f},
  };
  for (auto [r, e] : samples) EXPECT_NEAR(EaseFraction(Ease::Spring, r), e, 0.002) << r;
  EXPECT_EQ(EaseFraction(Ease::Spring, 1.0f), 1.0f);
  EXPECT_EQ(EaseFraction(Ease::Spring, 2.0f), 1.0f);  // clamped
  EXPECT_EQ(EaseFraction(Ease::Linear, 0.25f), 0.25f);
}

class TweenTest : public UiFixture {
 protected:
  void SetUp() override {
    StartScene("S", [&](Scene& scene) {
      Store =
          AddBox(AddCanvas(scene, "root"), "store", {0, 0, 100, 100}).GetComponent<RectTransform>();
    });
    Store->LocalScale = {0, 0};
  }
  RectTransform* Store = nullptr;
};

TEST_F(TweenTest, ScalesOverTheDurationAndLandsExactly) {
  Tween::Scale(*Store, {1, 1}, 0.5, Ease::Spring);
  EXPECT_EQ(Store->LocalScale, (Vec2{0, 0}));
  RunFor(0.25);
  // Half the duration is fraction 0.5, where the spring already stands near 1.051, so the scale
  // may be above its target here.
  EXPECT_GT(Store->LocalScale.X, 0.9f);
  EXPECT_TRUE(Store->GetComponent<Tween>()->IsRunning());
  RunFor(0.25);
  EXPECT_EQ(Store->LocalScale, (Vec2{1, 1}));
  EXPECT_FALSE(Store->GetComponent<Tween>()->IsRunning());
}

TEST_F(TweenTest, DeactivationStopsItAndANewTweenReplacesTheOld) {
  Tween::Scale(*Store, {1, 1}, 0.5, Ease::Linear);
  Frames(3);
  Store->gameObject().SetActive(false);
  Store->LocalScale = {0, 0};
  RunFor(1.0);
  EXPECT_EQ(Store->LocalScale, (Vec2{0, 0}));
  Tween::Scale(*Store, {2, 2}, 0.5, Ease::Linear);  // inactive: set at once
  EXPECT_EQ(Store->LocalScale, (Vec2{2, 2}));
  Store->gameObject().SetActive(true);
  Tween::Scale(*Store, {4, 4}, 1.0, Ease::Linear);
  RunFor(0.5);
  Tween::Scale(*Store, {0, 0}, 0.5, Ease::Linear);  // from about 3, down
  // By now 1.1 has passed since the tween to 4 began with a duration of 1.0. Had it kept running
  // beside the new one, it could have written 4 at its end.
  RunFor(0.6);
  EXPECT_EQ(Store->LocalScale, (Vec2{0, 0}));
}

}  // namespace
}  // namespace zr
