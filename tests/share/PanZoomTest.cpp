/*
 * Feeds finger movements to a board and checks the scale that results. One call of Touches is one
 * frame, and each finger carries its position and its movement during that frame. The change in
 * distance between two fingers, times the speed, is added to both axes. The bounds are tested
 * before a step is added, so the scale can pass them by part of one step.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "share/PanZoom.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

class PanZoomTest : public test::RuntimeFixture {
 protected:
  void Start(Vec2 reference_scale, float speed = 0.001f) {
    StartScene("Zoom", [=, this](Scene& scene) {
      GameObject& reference = scene.CreateObject("Reference");
      Reference = &reference.AddComponent<RectTransform>();
      Reference->LocalScale = reference_scale;
      GameObject& board = scene.CreateObject("Board");
      Board = &board.AddComponent<RectTransform>();
      Zoom = &board.AddComponent<PanZoom>();
      // The reference is set while the scene is built, before the first frame, because it provides
      // both the starting scale and the lower bound.
      Zoom->ParentLocalScale = Reference;
      Zoom->zoomModifierSpeed = speed;
    });
    Frame();
  }
  void Touches(std::vector<Touch> touches) {
    Input.InjectTouches(std::move(touches));
    Input.BeginFrame();
    Frame();
  }
  // Two fingers on one line moving apart (or together) by `relative` pixels between them.
  void Spread(float relative) {
    // For 100 the fingers are now at 250 and 450 after moving 50 each, so their distance grew from
    // 100 to 200.
    Touches({{0, {300 - relative / 2, 600}, {-relative / 2, 0}},
             {1, {400 + relative / 2, 600}, {relative / 2, 0}}});
  }
  // The fingers start 800 apart so that even a pinch by 350 leaves them 450 apart and they never
  // cross.
  void Pinch(float relative) {
    Touches({{0, {100 + relative / 2, 600}, {relative / 2, 0}},
             {1, {900 - relative / 2, 600}, {-relative / 2, 0}}});
  }
  // The component's own scale and the transform it drives must agree.
  void ExpectScale(float x, float y) {
    EXPECT_NEAR(Zoom->Scale().X, x, 1e-4);
    EXPECT_NEAR(Zoom->Scale().Y, y, 1e-4);
    EXPECT_NEAR(Board->LocalScale.X, x, 1e-4);
    EXPECT_NEAR(Board->LocalScale.Y, y, 1e-4);
  }

  PointerInput Input{Engine};
  RectTransform* Reference = nullptr;
  RectTransform* Board = nullptr;
  PanZoom* Zoom = nullptr;
  LogCapture Log;
};

TEST_F(PanZoomTest, StartsAtTheReferenceScaleAndKeepsTheDifferenceOfItsAxes) {
  Start({1.2f, 1.0f});
  ExpectScale(1.2f, 1.0f);
  Spread(100);
  // The step of 0.1 is added to each axis, not multiplied, so the difference of 0.2 between them
  // stays.
  ExpectScale(1.3f, 1.1f);
  Pinch(50);
  ExpectScale(1.25f, 1.05f);
}

TEST_F(PanZoomTest, AHundredPixelsOfRelativeMotionIsATenth) {
  Start({1, 1});
  Spread(100);
  ExpectScale(1.1f, 1.1f);
  Pinch(100);
  ExpectScale(1.0f, 1.0f);
}

TEST_F(PanZoomTest, OnlyExactlyTwoFingersZoomAndOnlyTheyAreLogged) {
  Start({1, 1});
  Log.Clear();
  Touches({{0, {100, 100}, {-80, 0}}});
  // The first two fingers alone move apart by 160, which would add 0.16 if the third did not rule
  // the gesture out.
  Touches({{0, {100, 100}, {-80, 0}}, {1, {300, 100}, {80, 0}}, {2, {500, 500}, {0, 90}}});
  ExpectScale(1, 1);
  EXPECT_TRUE(Log.Lines().empty());
  Spread(10);
  ASSERT_EQ(Log.Lines().size(), 1u);
  EXPECT_EQ(Log.Lines()[0].Text, "2 Fingers");
}

TEST_F(PanZoomTest, FingersMovingTogetherDoNotZoom) {
  Start({1, 1});
  Touches({{0, {100, 100}, {40, 30}}, {1, {300, 100}, {40, 30}}});
  ExpectScale(1, 1);
}

TEST_F(PanZoomTest, TheUpperBoundIsTestedBeforeTheStep) {
  Start({1.4f, 1.4f});
  // At 1.4 the bound is not reached yet, so the full 0.2 is added. From 1.6 a further spread does
  // nothing, but a pinch still works.
  Spread(200);
  ExpectScale(1.6f, 1.6f);
  Spread(200);
  ExpectScale(1.6f, 1.6f);
  Pinch(100);
  ExpectScale(1.5f, 1.5f);
}

TEST_F(PanZoomTest, TheLowerBoundFollowsTheReferenceAndIsTestedBeforeTheStep) {
  Start({1.2f, 1.2f});  // lower bound 0.8
  // From 1.2 the pinch ends at 0.85, still above 0.8, so one more step is allowed and lands at
  // 0.75. There the next pinch is refused.
  Pinch(350);
  ExpectScale(0.85f, 0.85f);
  Pinch(100);
  ExpectScale(0.75f, 0.75f);
  Pinch(100);
  ExpectScale(0.75f, 0.75f);
  // The bound is read at every pinch: a smaller reference lets the board shrink further.
  Reference->LocalScale = {0.9f, 0.9f};
  // The smaller reference lowers the bound to 0.6, so 0.75 may shrink once more.
  Pinch(100);
  ExpectScale(0.65f, 0.65f);
}

TEST_F(PanZoomTest, TheDesktopStepsStopAtTheSameBoundsAndResetToTheStart) {
  Start({1, 1});
  // More steps than needed are made on purpose. The result must lie between the bound and one step
  // beyond it, as the bound is tested before each step.
  for (int i = 0; i < 20; ++i) Zoom->ZoomIn();
  const float top = Zoom->Scale().X;
  EXPECT_GE(top, PanZoom::kUpperBound - 1e-4);
  EXPECT_LT(top, PanZoom::kUpperBound + PanZoom::kDesktopStep + 1e-4);
  for (int i = 0; i < 40; ++i) Zoom->ZoomOut();
  const float bottom = Zoom->Scale().X;
  EXPECT_LE(bottom, 1 / PanZoom::kLowerShare + 1e-4);
  EXPECT_GT(bottom, 1 / PanZoom::kLowerShare - PanZoom::kDesktopStep - 1e-4);
  Zoom->ResetZoom();
  ExpectScale(1, 1);
}

}  // namespace
}  // namespace zr
