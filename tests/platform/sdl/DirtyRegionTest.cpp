#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sdl/DirtyRegion.h"

namespace zr {
namespace {

constexpr PixelRect kFrame{0, 0, 400, 800};

TEST(DirtyRegion, CutsRectanglesToTheFrameAndIgnoresEmptyOnes) {
  DirtyRegion dirty(kFrame);
  dirty.Add({-20, -10, 50, 30});
  dirty.Add({500, 10, 40, 40});  // beside the frame
  dirty.Add({10, 10, 0, 40});
  ASSERT_EQ(dirty.Rects().size(), 1u);
  EXPECT_EQ(dirty.Rects()[0], (PixelRect{0, 0, 30, 20}));
}

TEST(DirtyRegion, MergesNearRectanglesAndKeepsFarOnesApart) {
  DirtyRegion dirty(kFrame);
  dirty.Add({10, 10, 40, 40});
  dirty.Add({52, 10, 40, 40});  // two pixels to the right: one redraw
  ASSERT_EQ(dirty.Rects().size(), 1u);
  EXPECT_EQ(dirty.Rects()[0], (PixelRect{10, 10, 82, 40}));
  dirty.Add({300, 700, 40, 40});  // the other end of the frame
  EXPECT_EQ(dirty.Rects().size(), 2u);
  EXPECT_FALSE(dirty.WholeFrame());
}

TEST(DirtyRegion, ManySmallRectanglesBecomeTheirBoundingBox) {
  DirtyRegion dirty({0, 0, 4000, 4000});
  // Too far apart to merge two by two: twelve are kept apart, the thirteenth is one too many.
  for (int i = 0; i < 12; ++i) dirty.Add({(i % 4) * 300, (i / 4) * 300, 8, 8});
  EXPECT_EQ(dirty.Rects().size(), 12u);
  dirty.Add({0, 900, 8, 8});
  ASSERT_EQ(dirty.Rects().size(), 1u);
  EXPECT_EQ(dirty.Rects()[0], (PixelRect{0, 0, 908, 908}));
}

TEST(DirtyRegion, MostOfTheFrameIsTheWholeFrame) {
  DirtyRegion dirty(kFrame);
  dirty.Add({0, 0, 400, 300});
  EXPECT_FALSE(dirty.WholeFrame());
  dirty.Add({0, 400, 400, 300});
  EXPECT_TRUE(dirty.WholeFrame());
  dirty.Add({10, 10, 5, 5});
  EXPECT_TRUE(dirty.WholeFrame());
  dirty.Clear();
  EXPECT_TRUE(dirty.Empty());
}

// Whatever is merged, every pixel of every rectangle added is in one of the region's.
TEST(DirtyRegion, CoversEveryPixelAdded) {
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    const PixelRect frame{0, 0, 120, 90};
    DirtyRegion dirty(frame);
    std::vector<PixelRect> added;
    const int count = 1 + round % 15;
    for (int i = 0; i < count; ++i) {
      const PixelRect rect{static_cast<int>(random() % 140) - 10,
                           static_cast<int>(random() % 110) - 10, static_cast<int>(random() % 30),
                           static_cast<int>(random() % 30)};
      added.push_back(rect);
      dirty.Add(rect);
    }
    for (const PixelRect& rect : added)
      for (int y = rect.Y; y < rect.Y + rect.Height; ++y)
        for (int x = rect.X; x < rect.X + rect.Width; ++x) {
          if (!frame.Intersects({x, y, 1, 1})) continue;
          bool covered = false;
          for (const PixelRect& kept : dirty.Rects())
            covered = covered || kept.Intersects({x, y, 1, 1});
          ASSERT_TRUE(covered) << "round " << round << ": pixel " << x << "," << y;
        }
  }
}

}  // namespace
}  // namespace zr
