#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace zr {
namespace {

using test::UiFixture;

TEST(ScreenMapping, FillsTheWindowUpTo9By21AndTurnsWithIt) {
  struct Case {
    int Width, Height;
    float Scale;
    Vec2 Layout;
    Vec2 Offset;  // the bars, when the window is longer than 9:21
  };
  const Case cases[] = {
      {720, 1280, 1.0f, {720, 1280}, {0, 0}},     // the reference itself
      {360, 640, 0.5f, {720, 1280}, {0, 0}},      // same aspect, smaller
      {1080, 2340, 1.5f, {720, 1560}, {0, 0}},    // 9:19.5: taller, no bars
      {1080, 2520, 1.5f, {720, 1680}, {0, 0}},    // 9:21, the longest without bars
      {720, 1880, 1.0f, {720, 1680}, {0, 100}},   // longer: bars top and bottom
      {960, 1280, 1.0f, {960, 1280}, {0, 0}},     // 3:4: wider
      {1280, 800, 1.0f, {1280, 800}, {0, 0}},     // landscape, 16:10
      {1920, 1080, 1.5f, {1280, 720}, {0, 0}},    // landscape, 16:9
      {3000, 720, 1.0f, {1680, 720}, {660, 0}},   // very wide: bars at the sides
      {0, 0, 1.0f / 1280, {1280, 1280}, {0, 0}},  // degenerate sizes count as one pixel
  };
  for (const Case& c : cases) {
    ScreenMapping mapping = ScreenMapping::Fit(c.Width, c.Height);
    SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
    EXPECT_FLOAT_EQ(mapping.Scale, c.Scale);
    EXPECT_NEAR(mapping.LayoutSize.X, c.Layout.X, 1e-2);
    EXPECT_NEAR(mapping.LayoutSize.Y, c.Layout.Y, 1e-2);
    EXPECT_EQ(mapping.Landscape(), c.Width > c.Height);
    EXPECT_NEAR(mapping.Offset.X, c.Offset.X, 1e-3);
    EXPECT_NEAR(mapping.Offset.Y, c.Offset.Y, 1e-3);
    Vec2 back = mapping.ToLayout(mapping.ToPixel({100, 200}));
    EXPECT_NEAR(back.X, 100, 1e-3);
    EXPECT_NEAR(back.Y, 200, 1e-3);
  }
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsOffsetsAndPivotPlaceTheRectangle) {
  RectTransform* panel = nullptr;
  RectTransform* corner = nullptr;
  RectTransform* centred = nullptr;
  StartScene("S", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "root");
    GameObject& panel_object = root.CreateChild("panel");
    panel = &panel_object.AddComponent<RectTransform>();
    panel->Stretch();
    panel->SetOffsets({20, 100}, {-20, -180});  // margins of 20 at the sides, 100 top, 180 bottom
    corner = &panel_object.CreateChild("corner").AddComponent<RectTransform>();
    corner->Pivot = {1, 1};
    corner->Place({1, 1}, {50, 40}, {-10, -10});  // bottom-right corner, 10 inside
    centred = &panel_object.CreateChild("centred").AddComponent<RectTransform>();
  });
  // The canvas is 720 by 1280, so the panel runs from (20, 100) to (700, 1100).
  EXPECT_EQ(panel->WorldRect(), (Rect{20, 100, 680, 1000}));
  // With pivot (1, 1) the offset places the rectangle's own bottom-right corner, at (690, 1090).
  // Taking off the size of 50 by 40 gives (640, 1050).
  EXPECT_EQ(corner->WorldRect(), (Rect{20 + 680 - 60, 100 + 1000 - 50, 50, 40}));
  // A RectTransform that was never placed is 100 by 100 and centred in its parent.
  EXPECT_EQ(centred->WorldRect(), (Rect{20 + 340 - 50, 100 + 500 - 50, 100, 100}));
  EXPECT_EQ(centred->WorldPosition(), (Vec2{360, 600}));
}

TEST_F(RectTransformTest, ScaleTurnsAboutThePivotAndCarriesToChildren) {
  RectTransform* board = nullptr;
  RectTransform* cell = nullptr;
  StartScene("S", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "root");
    GameObject& board_object = root.CreateChild("board");
    board = &board_object.AddComponent<RectTransform>();
    board->Place({0.5f, 0.5f}, {400, 400});  // centred at (360, 640)
    cell = &board_object.CreateChild("cell").AddComponent<RectTransform>();
    cell->Pivot = {0, 0};
    cell->Place({0, 0}, {100, 100});  // the board's top-left cell
  });
  board->LocalScale = {1.5f, 0.5f};
  // Half of 600 to the left of 360 gives 60, and half of 200 above 640 gives 540.
  EXPECT_EQ(board->WorldRect(), (Rect{60, 540, 600, 200}));
  EXPECT_EQ(board->WorldPosition(), (Vec2{360, 640}));  // the pivot does not move
  // The cell stays on the board's top-left corner, and its 100 by 100 takes on the board's scale.
  EXPECT_EQ(cell->WorldRect(), (Rect{60, 540, 150, 50}));
  EXPECT_EQ(cell->WorldScale(), (Vec2{1.5f, 0.5f}));
  cell->LocalScale = {-1, 1};  // mirrored about its own top-left pivot
  // The flip turns the cell to the left of its pivot at x = 60, so it covers -90 to 60. The
  // rectangle is still given with a positive width.
  EXPECT_EQ(cell->WorldRect(), (Rect{-90, 540, 150, 50}));
}

TEST_F(RectTransformTest, SizeAlongOneAxisKeepsTheAnchors) {
  RectTransform* rect = nullptr;
  RectTransform* stretched = nullptr;
  StartScene("S", [&](Scene& scene) {
    GameObject& root = AddCanvas(scene, "root");
    rect = &root.CreateChild("board").AddComponent<RectTransform>();
    rect->Place({0.5f, 0.25f}, {60, 60});
    stretched = &root.CreateChild("bar").AddComponent<RectTransform>();
    stretched->AnchorMin = {0, 0};
    stretched->AnchorMax = {1, 0};
  });
  rect->SetSizeWithCurrentAnchors(Axis::Vertical, 240);
  rect->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  EXPECT_EQ(rect->Size(), (Vec2{300, 240}));
  EXPECT_EQ(rect->AnchorMin, (Vec2{0.5f, 0.25f}));
  // The anchor point is (360, 320), and half the size taken off it gives (210, 200).
  EXPECT_EQ(rect->WorldRect(), (Rect{210, 200, 300, 240}));
  stretched->SetSizeWithCurrentAnchors(Axis::Horizontal, 500);  // narrower than its span
  EXPECT_EQ(stretched->Size().X, 500);
  // SizeDelta is the size beyond the span of the anchors. They span the full 720, so a width of
  // 500 is stored as 500 - 720 = -220.
  EXPECT_EQ(stretched->SizeDelta.X, -220);
}

// The board's way: a rectangle one cell in size grown to the grid, cells cloned from a
// template under it, the layout placing them.
class GridLayoutTest : public UiFixture {
 protected:
  static constexpr float kCell = 64.0f;

  void Build(int columns, int rows, GridCorner corner) {
    StartScene("Game", [&](Scene& scene) {
      GameObject& root = AddCanvas(scene, "root");
      GameObject& board_object = root.CreateChild("board");
      Board = &board_object.AddComponent<RectTransform>();
      Board->Place({0.5f, 0.5f}, {kCell, kCell});
      Layout = &board_object.AddComponent<GridLayout>();
      Layout->CellSize = {kCell, kCell};
      Layout->StartCorner = corner;
      Template = &scene.CreateTemplate("cell");
      Template->AddComponent<RectTransform>();
      Template->AddComponent<Image>();
    });
    // Spawn reads the board's size, so it must be set first. The layout is given no column count
    // either: five columns follow from a width of 5 * 64 = 320.
    Board->SetSizeWithCurrentAnchors(Axis::Vertical, kCell * static_cast<float>(rows));
    Board->SetSizeWithCurrentAnchors(Axis::Horizontal, kCell * static_cast<float>(columns));
    Spawn(columns * rows);
  }
  // Clears the list but destroys nothing. Before a second call the caller must destroy the old
  // cells, or they stay on the board and keep their places.
  void Spawn(int count) {
    Cells.clear();
    for (int i = 0; i < count; ++i) {
      // The template carries the board's size; the layout gives each clone one cell.
      Template->GetComponent<RectTransform>()->SizeDelta = Board->Size();
      Cells.push_back(
          Engine.Instantiate(*Template, &Board->gameObject()).GetComponent<RectTransform>());
    }
  }
  Vec2 Position(int i) const { return Cells[static_cast<std::size_t>(i)]->WorldPosition(); }

  RectTransform* Board = nullptr;
  GridLayout* Layout = nullptr;
  GameObject* Template = nullptr;
  std::vector<RectTransform*> Cells;
};

TEST_F(GridLayoutTest, FiveByFourFillsRowsLeftToRightByDefault) {
  Build(5, 4, GridCorner::UpperLeft);
  Frame();  // the board's tasks look one frame later
  ASSERT_EQ(Cells.size(), 20u);
  EXPECT_EQ(Layout->Columns(20), 5);
  EXPECT_EQ(Layout->Rows(20), 4);
  Rect board = Board->WorldRect();
  EXPECT_EQ(board, (Rect{360 - 160, 640 - 128, 320, 256}));
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Cells[static_cast<std::size_t>(i)]->Size(), (Vec2{kCell, kCell}));
    // A centre lies an odd number of half cells from the board's edge. Cell 7 is in column 7 % 5 =
    // 2 and row 7 / 5 = 1, so it is 5 * 32 = 160 across and 3 * 32 = 96 down.
    EXPECT_EQ(Position(i), (Vec2{board.X + kCell * static_cast<float>(i % 5 * 2 + 1) / 2,
                                 board.Y + kCell * static_cast<float>(i / 5 * 2 + 1) / 2}));
    // Exactly equal, as the board's straight-run check needs.
    EXPECT_EQ(Position(i).X, Position(i % 5).X);
    EXPECT_EQ(Position(i).Y, Position(i / 5 * 5).Y);
  }
}

TEST_F(GridLayoutTest, UpperRightCornerFillsRightToLeft) {
  Build(5, 4, GridCorner::UpperRight);
  Rect board = Board->WorldRect();
  // Cell 0 takes the rightmost column, whose left edge is four cells in. Cell 5 starts again
  // there, one row down.
  EXPECT_EQ(Cells[0]->WorldRect(), (Rect{board.X + 4 * kCell, board.Y, kCell, kCell}));
  EXPECT_EQ(Cells[4]->WorldRect(), (Rect{board.X, board.Y, kCell, kCell}));
  EXPECT_EQ(Cells[5]->WorldRect(), (Rect{board.X + 4 * kCell, board.Y + kCell, kCell, kCell}));
  for (int i = 0; i < 20; ++i) {
    // The first cell of a row has no earlier cell in that row to compare with.
    if (i % 5 > 0) {
      EXPECT_LT(Position(i).X, Position(i - 1).X) << i;
    }
    EXPECT_EQ(Position(i).X, Position(i % 5).X) << i;
    EXPECT_EQ(Position(i).Y, Position(i / 5 * 5).Y) << i;
  }
}

TEST_F(GridLayoutTest, CornersAndAxesPlaceTheSameChild) {
  struct Case {
    GridCorner Corner;
    Axis StartAxis;
    int Column, Row;  // of child 7 in a 5x4 grid, counted from the top-left
  };
  // Along rows, child 7 is at column 7 % 5 = 2, row 7 / 5 = 1. Column 2 is the middle one, so left
  // and right corners agree; from below, the row is 3 - 1 = 2. Down columns of four, it is at
  // column 7 / 4 = 1, row 7 % 4 = 3, and from the right the column is 4 - 1 = 3.
  const Case cases[] = {
      {GridCorner::UpperLeft, Axis::Horizontal, 2, 1},
      {GridCorner::UpperRight, Axis::Horizontal, 2, 1},
      {GridCorner::LowerLeft, Axis::Horizontal, 2, 2},
      {GridCorner::LowerRight, Axis::Horizontal, 2, 2},
      {GridCorner::UpperLeft, Axis::Vertical, 1, 3},
      {GridCorner::UpperRight, Axis::Vertical, 3, 3},
  };
  Build(5, 4, GridCorner::UpperLeft);
  Rect board = Board->WorldRect();
  for (const Case& c : cases) {
    Layout->StartCorner = c.Corner;
    Layout->StartAxis = c.StartAxis;
    SCOPED_TRACE(static_cast<int>(c.Corner) * 10 + static_cast<int>(c.StartAxis));
    EXPECT_EQ(Cells[7]->WorldRect().Position(),
              (Vec2{board.X + kCell * static_cast<float>(c.Column),
                    board.Y + kCell * static_cast<float>(c.Row)}));
  }
}

TEST_F(GridLayoutTest, FixedCountsAndSpacing) {
  Build(5, 4, GridCorner::UpperLeft);
  Layout->Spacing = {4, 8};
  Layout->Constraint = GridConstraint::FixedColumnCount;
  Layout->ConstraintCount = 3;
  // Twenty cells in threes fill six rows and leave two over for a seventh.
  EXPECT_EQ(Layout->Rows(20), 7);
  Rect board = Board->WorldRect();
  // Cell 4 is at column 1, row 1, so it lies one cell and one gap in from each edge.
  EXPECT_EQ(Cells[4]->WorldRect().Position(), (Vec2{board.X + kCell + 4, board.Y + kCell + 8}));
  Layout->Constraint = GridConstraint::FixedRowCount;
  Layout->ConstraintCount = 3;
  EXPECT_EQ(Layout->Columns(20), 7);
}

TEST_F(GridLayoutTest, RebuildInOneFramePlacesTheNewCellsAtOnce) {
  Build(5, 4, GridCorner::UpperLeft);
  Frame();
  std::vector<Vec2> before;
  for (int i = 0; i < 20; ++i) before.push_back(Position(i));
  for (RectTransform* cell : Cells) Engine.Destroy(cell->gameObject());
  Spawn(20);  // the old cells are still children until the end of the frame
  // The layout must already pass over the cells marked for destruction; otherwise the new ones
  // would start at place 20, below the board's four rows.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Position(i), before[static_cast<std::size_t>(i)]) << i;
  Frame();
  EXPECT_EQ(Board->gameObject().Children().size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Position(i), before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(GridLayoutTest, TheDrawListPlacesEveryObjectAsItsRectangleDoes) {
  Build(5, 4, GridCorner::UpperRight);
  Layout->Spacing = {3, 5};
  Board->LocalScale = {1.25f, 0.75f};
  Board->Rotation = 10;
  for (int i = 0; i < 20; i += 3) {  // labels inside some cells, one of them scaled
    GameObject& label = Cells[static_cast<std::size_t>(i)]->gameObject().CreateChild("label");
    auto& rect = label.AddComponent<RectTransform>();
    rect.Place({0.25f, 1.0f}, {10, 20}, {1, -2});
    rect.LocalScale = {2, -1};
  }
  Cells[4]->gameObject().SetActive(false);
  Engine.Destroy(Cells[7]->gameObject());  // still drawn this frame, no longer laid out
  std::size_t placed = 0;
  for (const DrawItem& item : Canvas::DrawList(Engine)) {
    if (!item.Transform) continue;
    SCOPED_TRACE(item.Object->Name());
    // The draw list and the transform must give equal results under spacing, uneven scale and
    // rotation together, so what is drawn agrees with what WorldRect reports.
    EXPECT_EQ(item.WorldRect, item.Transform->WorldRect());
    EXPECT_EQ(item.Pivot, item.Transform->WorldPosition());
    EXPECT_EQ(item.Placement.Scale, item.Transform->WorldScale());
    EXPECT_EQ(item.Placement.Rotation, item.Transform->WorldRotation());
    ++placed;
  }
  // Cell 4 is inactive and drops out, while cell 7 still counts, which leaves 19. Labels went to
  // cells 0, 3, 6, 9, 12, 15 and 18, so neither change removes one.
  EXPECT_EQ(placed, 2u + 19u + 7u);  // root, board; the cells drawn; the labels
}

TEST_F(GridLayoutTest, InactiveChildrenAreSkipped) {
  Build(5, 4, GridCorner::UpperLeft);
  Vec2 second = Position(1);
  Cells[0]->gameObject().SetActive(false);
  // With cell 0 out of the layout, cell 2 moves up from the third place to the second.
  EXPECT_EQ(Position(2), second);
  EXPECT_EQ(Layout->LaidOutChildren().size(), 19u);
}

}  // namespace
}  // namespace zr
