#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Raster.h"

namespace zr {
namespace {

constexpr Rgba kInk{200, 60, 20, 255};

TEST(Raster, BoxEdgesCoverTheShareOfThePixelInside) {
  Raster picture(20, 20);
  picture.Box(10, 10, 5.5f, 5.5f, 0, kInk, kInk);  // edges through the middle of pixels 4 and 15
  EXPECT_FLOAT_EQ(picture.AlphaAt(10, 10), 1.0f);
  EXPECT_NEAR(picture.AlphaAt(4, 10), 0.5f, 0.01f);
  EXPECT_NEAR(picture.AlphaAt(15, 10), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(picture.AlphaAt(3, 10), 0.0f);
  EXPECT_EQ(picture.ColorAt(4, 10), (Rgba{200, 60, 20, 128}));  // colour kept, not darkened
}

TEST(Raster, LayersBlendOverInStraightAlpha) {
  Raster picture(4, 4);
  picture.Box(2, 2, 2, 2, 0, {0, 0, 255, 255}, {0, 0, 255, 255});
  picture.Box(2, 2, 2, 2, 0, {255, 0, 0, 128}, {255, 0, 0, 128});
  const Rgba mixed = picture.ColorAt(1, 1);
  EXPECT_NEAR(mixed.R, 128, 2);
  EXPECT_NEAR(mixed.B, 127, 2);
  EXPECT_EQ(mixed.A, 255);
}

TEST(Raster, PolygonsMayBeConcave) {
  // An L shape: the notch stays empty.
  Raster picture(20, 20);
  const RasterPoint l_shape[] = {{2, 2}, {8, 2}, {8, 12}, {18, 12}, {18, 18}, {2, 18}};
  picture.Polygon(l_shape, kInk);
  EXPECT_FLOAT_EQ(picture.AlphaAt(4, 4), 1.0f);
  EXPECT_FLOAT_EQ(picture.AlphaAt(15, 15), 1.0f);
  EXPECT_FLOAT_EQ(picture.AlphaAt(14, 6), 0.0f);
}

TEST(Raster, ArcsCoverOnlyTheirSpanWithRoundEnds) {
  Raster picture(40, 40);
  picture.Arc(20, 20, 12, 0, 90, 3, kInk);  // from the right, clockwise on screen, to the bottom
  EXPECT_FLOAT_EQ(picture.AlphaAt(32, 20), 1.0f);  // 0 degrees
  EXPECT_FLOAT_EQ(picture.AlphaAt(20, 32), 1.0f);  // 90 degrees
  const int diagonal = 20 + static_cast<int>(12 / std::sqrt(2.0f));
  EXPECT_GT(picture.AlphaAt(diagonal, diagonal), 0.5f);  // 45 degrees
  EXPECT_FLOAT_EQ(picture.AlphaAt(20, 8), 0.0f);         // 270 degrees: not in the span
  EXPECT_FLOAT_EQ(picture.AlphaAt(8, 20), 0.0f);         // 180 degrees
  EXPECT_GT(picture.AlphaAt(32, 19), 0.3f);              // the round end reaches past 0
}

TEST(Raster, LinesAndShadows) {
  Raster picture(30, 30);
  picture.Line({5, 15}, {25, 15}, 4, kInk);
  EXPECT_FLOAT_EQ(picture.AlphaAt(15, 15), 1.0f);
  EXPECT_FLOAT_EQ(picture.AlphaAt(15, 19), 0.0f);
  EXPECT_GT(picture.AlphaAt(4, 15), 0.0f);  // round end

  Raster shadow(40, 40);
  shadow.Shadow(20, 20, 10, 10, 2, 8, {0, 0, 0, 255});
  EXPECT_FLOAT_EQ(shadow.AlphaAt(20, 20), 1.0f);
  EXPECT_GT(shadow.AlphaAt(20, 30), 0.2f);  // the edge is soft
  EXPECT_LT(shadow.AlphaAt(20, 30), 0.8f);
  EXPECT_FLOAT_EQ(shadow.AlphaAt(20, 36), 0.0f);
}

}  // namespace
}  // namespace zr
