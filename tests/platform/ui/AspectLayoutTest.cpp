#include <gtest/gtest.h>

#include "platform/ui/AspectLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitInside.h"
#include "platform/ui/UiFixture.h"

namespace zr {
namespace {

using test::UiFixture;

// A screen with a bar across the top, a keyboard at the foot and a board between them in
// portrait; in landscape the keyboard in a left column and the board on the right.
class AspectLayoutTest : public UiFixture {
 protected:
  void SetUp() override {
    StartScene("S", [&](Scene& scene) {
      GameObject& root = AddCanvas(scene, "root");
      auto& layout = root.AddComponent<AspectLayout>();
      Bar = AddBox(root, "bar", {}).GetComponent<RectTransform>();
      Board = AddBox(root, "board", {}).GetComponent<RectTransform>();
      GameObject& keys = AddBox(root, "keys", {});
      Keys = keys.GetComponent<RectTransform>();
      keys.AddComponent<Button>().AddListener([this] { ++Presses; });
      const Anchoring across_top = Anchoring::Spanning({0, 0}, {1, 0}, {0, 0}, {0, 100});
      layout.Add(*Bar, across_top);
      layout.Add(*Board, Anchoring::Spanning({0, 0}, {1, 1}, {0, 100}, {0, -300}),
                 Anchoring::Spanning({0, 0}, {1, 1}, {600, 100}, {0, 0}));
      layout.Add(*Keys, Anchoring::Spanning({0, 1}, {1, 1}, {0, -300}, {0, 0}),
                 Anchoring::Spanning({0, 1}, {0, 1}, {0, -300}, {600, 0}));
    });
  }
  RectTransform* Bar = nullptr;
  RectTransform* Board = nullptr;
  RectTransform* Keys = nullptr;
  int Presses = 0;
};

TEST_F(AspectLayoutTest, AnchoredPartsFollowTheScreensHeight) {
  EXPECT_EQ(Keys->WorldRect(), (Rect{0, 980, 720, 300}));
  Input.SetScreen(ScreenMapping::Fit(1080, 2340));  // 720 x 1560 layout units
  Frame();
  EXPECT_EQ(Bar->WorldRect(), (Rect{0, 0, 720, 100}));
  EXPECT_EQ(Board->WorldRect(), (Rect{0, 100, 720, 1160})) << "the board takes the height";
  EXPECT_EQ(Keys->WorldRect(), (Rect{0, 1260, 720, 300})) << "the keys stay at the foot";
}

TEST_F(AspectLayoutTest, TurningTheWindowLaysTheScreenOutAgainAndHitsFollow) {
  Input.SetScreen(ScreenMapping::Fit(1280, 800));
  Frame();
  EXPECT_EQ(Bar->WorldRect(), (Rect{0, 0, 1280, 100}));
  EXPECT_EQ(Board->WorldRect(), (Rect{600, 100, 680, 700}));
  EXPECT_EQ(Keys->WorldRect(), (Rect{0, 500, 600, 300}));
  Tap({700, 600});  // where the keys were in portrait: the board now
  EXPECT_EQ(Presses, 0);
  Tap({300, 700});
  EXPECT_EQ(Presses, 1);

  Input.SetScreen(ScreenMapping::Fit(720, 1280));  // and back
  Frame();
  EXPECT_EQ(Keys->WorldRect(), (Rect{0, 980, 720, 300}));
  EXPECT_EQ(Board->WorldRect(), (Rect{0, 100, 720, 880}));
}

TEST(Anchoring, APinnedRectangleKeepsItsSizeAndItsDistanceFromTheAnchor) {
  const Anchoring pinned = Anchoring::Pinned({600, 20, 100, 50}, {1, 0}, {720, 1280});
  EXPECT_EQ(pinned.Min, (Vec2{1, 0}));
  EXPECT_EQ(pinned.OffsetMin, (Vec2{-120, 20}));
  EXPECT_EQ(pinned.OffsetMax, (Vec2{-20, 70}));
}

class FitInsideTest : public UiFixture {};

TEST_F(FitInsideTest, ACardShrinksToAShortScreenAndNeverGrows) {
  RectTransform* card = nullptr;
  StartScene("S", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "root");
    GameObject& object = root.CreateChild("card");
    card = &object.AddComponent<RectTransform>();
    card->Place({0.5f, 0.5f}, {600, 760});
    object.AddComponent<FitInside>().Margin = {20, 100};
  });
  EXPECT_EQ(card->LocalScale, (Vec2{1, 1})) << "fits the portrait screen as drawn";
  Input.SetScreen(ScreenMapping::Fit(1280, 800));
  Frame();
  EXPECT_FLOAT_EQ(card->LocalScale.X, 600.0f / 760.0f);
  const Rect shown = card->WorldRect();
  EXPECT_NEAR(shown.Y, 100, 1e-3);
  EXPECT_NEAR(shown.Y + shown.Height, 700, 1e-3);
  EXPECT_NEAR(shown.X + shown.Width * 0.5f, 640, 1e-3) << "still in the middle";
  EXPECT_EQ(FitInside::FitScale({0, 0}, {100, 100}, {0, 0}), 1.0f);
}

}  // namespace
}  // namespace zr
