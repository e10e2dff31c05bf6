/*
 * Measures when three promo objects start to grow after their panel is activated, and how the
 * growth ends. Build lays out a hidden panel with every object at scale zero, and PopInStarts
 * activates it and notes the first frame in which each scale rises above zero. Activation is what
 * sets off the chain, so the panel must be inactive before each measurement.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "ads/Tween_Ads.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

class Tween_AdsTest : public test::RuntimeFixture, public ::testing::WithParamInterface<float> {
 protected:
  void Build(float delais) {
    StartScene("Game", [&, delais](Scene& scene) {
      Panel = &scene.CreateObject("PromoPanel");
      Panel->AddComponent<RectTransform>();
      for (std::size_t i = 0; i < Objects.size(); ++i) {
        GameObject& object = Panel->CreateChild("Promo" + std::to_string(i));
        Rects[i] = &object.AddComponent<RectTransform>();
        Rects[i]->LocalScale = {0.0f, 0.0f};
        object.AddComponent<Tween>();
        Objects[i] = &object;
      }
      auto& pop_ins = Panel->CreateChild("PopIns").AddComponent<Tween_Ads>();
      pop_ins.delais = delais;
      // The order matters: the first object pops in at once, the second after delais and the third
      // half a second later.
      pop_ins.SetObjects(*Objects[0], *Objects[1], *Objects[2]);
      Panel->SetActive(false);
    });
  }
  // Activates the panel and runs 4 s: when each object first grew, from the activation.
  std::array<double, 3> PopInStarts() {
    // An empty entry means not seen growing yet, so only the first frame of growth is kept.
    std::array<std::optional<double>, 3> started;
    const double start = Engine.Time().UnscaledTime;
    Panel->SetActive(true);
    while (Engine.Time().UnscaledTime - start < 4.0) {
      Frame();
      for (std::size_t i = 0; i < Rects.size(); ++i)
        if (!started[i] && Rects[i]->LocalScale.X > 0.0f)
          started[i] = Engine.Time().UnscaledTime - start;
    }
    std::array<double, 3> starts{};
    for (std::size_t i = 0; i < started.size(); ++i) {
      EXPECT_TRUE(started[i]) << "object " << i << " never grew";
      // An object that never grew gets -1, which lets the test report it and carry on instead of
      // reading an empty optional.
      starts[i] = started[i].value_or(-1.0);
    }
    return starts;
  }

  GameObject* Panel = nullptr;
  std::array<GameObject*, 3> Objects{};
  std::array<RectTransform*, 3> Rects{};
};

TEST_P(Tween_AdsTest, PopsInStoreAtOnceApp1AfterDelaisApp2HalfASecondLater) {
  const float delais = GetParam();
  Build(delais);
  const std::array<double, 3> starts = PopInStarts();
  EXPECT_NEAR(starts[0], kFrame, 1e-6) << "store starts with the activation";
  // Starts are seen only on frame boundaries, so gaps may be off by about a frame. With delais 2.0
  // the objects start near 0, 2.0 and 2.5 s.
  EXPECT_NEAR(starts[1] - starts[0], delais, 1.5 * kFrame);
  EXPECT_NEAR(starts[2] - starts[1], 0.5, 1.5 * kFrame);
  for (RectTransform* rect : Rects)
    EXPECT_FLOAT_EQ(rect->LocalScale.X, 1.0f) << "each ends at full size";

  // Deactivated: all three at nothing at once; activated again: the same chain from 0.
  Panel->SetActive(false);
  // The reset must be immediate, otherwise the second run would count an object as started in its
  // first frame.
  for (RectTransform* rect : Rects) EXPECT_FLOAT_EQ(rect->LocalScale.Y, 0.0f);
  const std::array<double, 3> again = PopInStarts();
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_NEAR(again[i], starts[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(Ads, Tween_AdsTest, ::testing::Values(0.5f, 2.0f));

// Uses the fixture without a parameter, so GetParam must not be called here and the delay is
// passed to Build directly.
TEST_F(Tween_AdsTest, APopInOvershootsWithTheSpringBeforeSettling) {
  Build(0.5f);
  Panel->SetActive(true);
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Frame();
    largest = std::max(largest, Rects[0]->LocalScale.X);
  }
  // The scale has to pass full size by 5 to 10 percent and still be back at exactly 1 within the
  // 30 frames.
  EXPECT_GT(largest, 1.05f);
  EXPECT_LT(largest, 1.1f);
  EXPECT_FLOAT_EQ(Rects[0]->LocalScale.X, 1.0f);
}

}  // namespace
}  // namespace zr
