/*
 * Checks that a draggable board never leaves its area uncovered, first as plain arithmetic in
 * ShiftInside and then with the component in a running scene. Start builds the area with the board
 * inside it, a test sets the move mode, and Drag plays a whole gesture, after which the board's
 * world rectangle is compared. The move mode is a static of Demarage, shared by all tests.
 */
#include <gtest/gtest.h>

#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "share/BoardPan.h"
#include "shell/Demarage.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

// Board is given as X, Y, width and height, and Shift is the correction expected for it.
struct ShiftCase {
  Rect Board;
  Vec2 Shift;
};

class ShiftInsideTest : public ::testing::TestWithParam<ShiftCase> {};

// The area is (100, 100) to (500, 500).
TEST_P(ShiftInsideTest, KeepsALargerBoardOverTheAreaAndCentresASmallerOne) {
  const Vec2 shift = BoardPan::ShiftInside(GetParam().Board, {100, 100, 400, 400});
  EXPECT_NEAR(shift.X, GetParam().Shift.X, 1e-4);
  EXPECT_NEAR(shift.Y, GetParam().Shift.Y, 1e-4);
}

// Each axis is corrected alone. A board from X 150 to 750 leaves 100 to 150 bare, hence -50, while
// from Y 0 to 600 it covers 100 to 500 and stays. The 200 x 300 board has its centre at (220, 280)
// and moves by (80, 20) to reach (300, 300).
INSTANTIATE_TEST_SUITE_P(
    Boards, ShiftInsideTest,
    ::testing::Values(ShiftCase{{100, 100, 400, 400}, {0, 0}},      // fits exactly
                      ShiftCase{{50, 50, 600, 600}, {0, 0}},        // larger, centred
                      ShiftCase{{150, 0, 600, 600}, {-50, 0}},      // left edge came inside
                      ShiftCase{{-300, -100, 600, 600}, {200, 0}},  // right edge came inside
                      ShiftCase{{120, 130, 200, 300}, {80, 20}},    // smaller: centred
                      ShiftCase{{-100, 150, 600, 200}, {0, 50}}));  // wide and flat

// The board in the middle of a 400 x 400 area at (100, 100); one layout unit per pixel.
class BoardPanTest : public test::RuntimeFixture {
 protected:
  // Statics outlive a test, so they are reset on both sides to keep a move mode from leaking into
  // the next one.
  BoardPanTest() { Demarage::ResetStatics(); }
  ~BoardPanTest() override { Demarage::ResetStatics(); }

  void Start(float zoom) {
    StartScene("Board", [&](Scene& scene) {
      GameObject& area = scene.CreateObject("Area");
      Area = &area.AddComponent<RectTransform>();
      // With the pivot in its corner, the area's position (100, 100) is its top-left corner.
      Area->Pivot = {0, 0};
      Area->Place({0, 0}, {400, 400}, {100, 100});
      GameObject& board = area.CreateChild("Board");
      Board = &board.AddComponent<RectTransform>();
      Board->Place({0.5f, 0.5f}, {400, 400});
      Board->LocalScale = {zoom, zoom};
      board.AddComponent<BoardPan>().Area = Area;
    });
    Frame();
  }
  // Press, motion and release each get a frame of their own. Every event goes to the input first,
  // then BeginFrame and the engine's frame follow, so the component sees the gesture step by step.
  void Drag(Vec2 from, Vec2 to) {
    Input.PointerDown(0, from);
    Input.BeginFrame();
    Frame();
    Input.PointerMove(0, to);
    Input.BeginFrame();
    Frame();
    Input.PointerUp(0, to);
    Input.BeginFrame();
    Frame();
  }

  PointerInput Input{Engine, ScreenMapping::Fit(720, 1280)};
  RectTransform* Area = nullptr;
  RectTransform* Board = nullptr;
};

TEST_F(BoardPanTest, MoveModeDragsAZoomedBoardUntilItsEdgeMeetsTheArea) {
  Start(1.5f);  // 600 x 600 over 400 x 400: 100 to spare each way
  Demarage::MouveIt = true;
  Drag({300, 300}, {340, 270});
  EXPECT_EQ(Board->WorldRect(), (Rect{0 + 40, 0 - 30, 600, 600}));
  // From (40, -30) a free move by 200 would put the board at (240, 170), but it stops at (100,
  // 100), where its edges meet the area's.
  Drag({300, 300}, {500, 500});
  EXPECT_EQ(Board->WorldRect(), (Rect{100, 100, 600, 600}))
      << "its top-left corner meets the area's";
}

TEST_F(BoardPanTest, NothingMovesAtTheStartScaleOutsideMoveModeOrFromOutsideTheArea) {
  Start(1.0f);
  Demarage::MouveIt = true;
  Drag({300, 300}, {380, 360});
  EXPECT_EQ(Board->WorldRect(), (Rect{100, 100, 400, 400}));
  EXPECT_EQ(Board->AnchoredPosition, (Vec2{0, 0}));
  Board->LocalScale = {1.5f, 1.5f};
  Demarage::MouveIt = false;
  Drag({300, 300}, {380, 360});
  EXPECT_EQ(Board->WorldRect(), (Rect{0, 0, 600, 600}));
  Demarage::MouveIt = true;
  // The point (50, 50) lies on the zoomed board, which spans 0 to 600, but not in the area, so it
  // is the area that decides whether a drag may begin.
  Drag({50, 50}, {130, 110});  // came down outside the area
  EXPECT_EQ(Board->WorldRect(), (Rect{0, 0, 600, 600}));
}

TEST_F(BoardPanTest, ZoomingOutBringsAMovedBoardBackInside) {
  Start(1.5f);
  Demarage::MouveIt = true;
  Drag({300, 300}, {400, 400});
  EXPECT_EQ(Board->WorldRect().X, 100);
  // The board's centre is at X 400 after the drag, so at 480 wide it would start at 160. The next
  // frame pulls it back to 100 without any pointer input.
  Board->LocalScale = {1.2f, 1.2f};  // 480 wide: 40 to spare each way
  Frame();
  EXPECT_NEAR(Board->WorldRect().X, 100, 1e-3);
  Board->LocalScale = {0.8f, 0.8f};  // smaller than the area: centred
  Frame();
  EXPECT_NEAR(Board->WorldRect().Center().X, 300, 1e-3);
  EXPECT_NEAR(Board->WorldRect().Center().Y, 300, 1e-3);
}

}  // namespace
}  // namespace zr
