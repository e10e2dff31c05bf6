#include <gtest/gtest.h>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SpriteArt.h"
#include "scenes/GameArt.h"
#include "scenes/Palette.h"

namespace zr {
namespace {

using test::Near;

constexpr Rgba kGround{10, 20, 30};
constexpr Rgba kFill{250, 200, 80};

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : Screen(200, 200) {}
  void SetUp() override {
    if (!Screen.Ready()) GTEST_SKIP() << "no offscreen SDL renderer: " << SDL_GetError();
    Paint.emplace(Screen.Get());
    Paint->Clear(kGround);
  }
  test::OffscreenRenderer Screen;
  std::optional<Painter> Paint;
};

TEST_F(PainterTest, RoundedBoxFillsInsideAndCutsCorners) {
  Paint->RoundedBox(Box::FromEdges(20, 20, 160, 100), 30, kFill);
  EXPECT_EQ(Screen.Pixel(100, 70), kFill);    // middle
  EXPECT_EQ(Screen.Pixel(100, 21), kFill);    // just inside the top edge
  EXPECT_EQ(Screen.Pixel(21, 70), kFill);     // just inside the left edge
  EXPECT_EQ(Screen.Pixel(100, 18), kGround);  // just outside
  EXPECT_EQ(Screen.Pixel(21, 21), kGround);   // the corner is rounded away
  EXPECT_EQ(Screen.Pixel(178, 118), kGround);
  EXPECT_EQ(Screen.Pixel(29, 29), kFill);  // inside the corner's arc
}

TEST_F(PainterTest, EdgesAreSmoothNotStepped) {
  Paint->RoundedBox({{100, 100}, 50, 50, 0.0f}, 50, kFill);  // a disc
  // Pixels the edge crosses are blends; a stepped edge would have none.
  int blended = 0;
  for (int y = 100; y < 152; ++y)
    for (int x = 100; x < 152; ++x) {
      const Rgba p = Screen.Pixel(x, y);
      blended += !(p == kFill) && !(p == kGround);
    }
  EXPECT_GT(blended, 30);   // about a quarter of the rim
  EXPECT_LT(blended, 160);  // but only the rim
}

TEST_F(PainterTest, RotationTurnsTheBoxAboutItsCentre) {
  // A long thin bar turned a quarter turn stands upright.
  Paint->RoundedBox({{100, 100}, 80, 10, 90.0f}, 0, kFill);
  EXPECT_EQ(Screen.Pixel(100, 30), kFill);
  EXPECT_EQ(Screen.Pixel(100, 170), kFill);
  EXPECT_EQ(Screen.Pixel(30, 100), kGround);
  EXPECT_EQ(Screen.Pixel(170, 100), kGround);
}

TEST_F(PainterTest, VerticalFallOffRunsFromTopToBottom) {
  const Rgba top{255, 0, 0};
  const Rgba bottom{0, 0, 255};
  Paint->RoundedBox(Box::FromEdges(0, 0, 200, 200), 0, top, bottom);
  const Rgba high = Screen.Pixel(100, 5);
  const Rgba low = Screen.Pixel(100, 195);
  EXPECT_GT(high.R, 230);
  EXPECT_LT(high.B, 25);
  EXPECT_GT(low.B, 230);
  EXPECT_LT(low.R, 25);
}

TEST_F(PainterTest, ShadowIsSoftAndDarkensOnlyNearTheBox) {
  Paint->Shadow(Box::FromEdges(50, 50, 100, 100), 10, 16, {0, 0, 0, 200});
  const Rgba inside = Screen.Pixel(100, 100);
  const Rgba rim = Screen.Pixel(100, 47);
  EXPECT_LT(inside.R + inside.G + inside.B, kGround.R + kGround.G + kGround.B);
  EXPECT_EQ(Screen.Pixel(100, 20), kGround);
  EXPECT_FALSE(rim == inside);  // the rim fades rather than stopping
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

TEST_F(PainterTest, SpritesAreDrawnOncePerSizeColourAndState) {
  SpriteArt surfaces(Screen.Get(), GameSprites());
  const Box tile = Box::FromEdges(40, 40, 100, 100);
  surfaces.Draw(sprite::Tile, tile, kFill, 0, {});
  surfaces.Draw(sprite::Tile, tile.Moved(10, 0), kFill, 0, {});  // same picture, elsewhere
  EXPECT_EQ(surfaces.CachedCount(), 1u);
  EXPECT_TRUE(Near(Screen.Pixel(100, 80), kFill, 20));  // the face
  const Rgba lip = Screen.Pixel(100, 137);              // the darker lip under the face
  EXPECT_LT(lip.R + lip.G + lip.B, kFill.R + kFill.G + kFill.B - 100);
  EXPECT_EQ(Screen.Pixel(100, 150), kGround);  // tiles cast no shadow

  surfaces.Draw(sprite::Tile, tile, palette::Selected, 0, {});
  surfaces.Draw(sprite::Tile, tile, kFill, 0, {true, false});
  EXPECT_EQ(surfaces.CachedCount(), 3u);
  EXPECT_TRUE(surfaces.Draw(sprite::Star, Box::FromEdges(0, 0, 24, 24), kFill, 0, {}));
  EXPECT_FALSE(surfaces.Draw("no such sprite", tile, kFill, 0, {}));
  EXPECT_EQ(surfaces.CachedCount(), 4u);
  for (int frame = 0; frame < 600; ++frame) surfaces.EndFrame();
  EXPECT_EQ(surfaces.CachedCount(), 0u);
}

}  // namespace
}  // namespace zr
