#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Raster.h"
#include "scenes/GameArt.h"
#include "scenes/Palette.h"

namespace zr {
namespace {

// The speaker's cone is solid: no pixel inside it lets the ground through, along the diagonal
// where two triangles used to meet (a seam a zoomed screenshot showed) or anywhere else.
TEST(GameArt, TheSpeakersConeHasNoSeam) {
  const SpriteDrawing* speaker = GameSprites().Find(sprite::SoundOn);
  ASSERT_NE(speaker, nullptr);
  for (int side : {48, 64, 96, 128}) {
    SCOPED_TRACE(side);
    const SpriteRequest request{side, side, palette::Text, 0.0f, {}};
    const int margin = speaker->Margin(request);
    Raster picture(side + 2 * margin, side + 2 * margin);
    speaker->Draw(picture, margin, request);
    const float unit = static_cast<float>(side) / 24.0f;
    float least = 1.0f;
    // The cone on the icon's 24-unit grid runs from x 7 to 13, its half height growing from
    // 3.5 to 8.5 about y 12; its inside, a unit clear of its edges.
    for (float x = 8.0f; x <= 12.0f; x += 0.125f)
      for (float y = 4.0f; y <= 20.0f; y += 0.125f) {
        const float half = 3.5f + (x - 7.0f) * (5.0f / 6.0f);
        if (std::abs(y - 12.0f) > half - 1.0f) continue;
        least = std::min(least, picture.AlphaAt(margin + static_cast<int>(x * unit),
                                                margin + static_cast<int>(y * unit)));
      }
    EXPECT_GT(least, 0.99f);
  }
}

}  // namespace
}  // namespace zr
