#include <gtest/gtest.h>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/text/ArabicShaper.h"

namespace zr {
namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  TextCacheTest() : Screen(64, 64) {}
  void SetUp() override {
    if (!Screen.Ready()) GTEST_SKIP() << "no offscreen SDL renderer";
    const auto folders = SystemFontFolders();
    auto files = FindFonts(folders);
    if (!files) GTEST_SKIP() << files.ErrorMessage();
    auto cache = TextCache::Create(Screen.Get(), files.Value());
    ASSERT_TRUE(cache.Ok()) << cache.ErrorMessage();
    Text = std::move(cache.Value());
  }
  // Pixels of the texture that carry ink.
  int Ink(const TextTexture* line) {
    SDL_SetRenderDrawColor(Screen.Get(), 0, 0, 0, 255);
    SDL_RenderClear(Screen.Get());
    const SDL_Rect at{0, 0, std::min(line->Width, 64), std::min(line->Height, 64)};
    SDL_RenderCopy(Screen.Get(), line->Texture, nullptr, &at);
    int ink = 0;
    for (int y = 0; y < at.h; ++y)
      for (int x = 0; x < at.w; ++x) ink += Screen.Pixel(x, y).R > 128;
    return ink;
  }
  test::OffscreenRenderer Screen;
  std::unique_ptr<TextCache> Text;
};

TEST_F(TextCacheTest, DrawsLatinAndShapedArabicWithInk) {
  const std::string arabic = ShapeArabic("السؤال");
  for (const std::string& text : {std::string("Score"), arabic}) {
    const TextTexture* line = Text->Get(text, 32, false);
    ASSERT_NE(line, nullptr) << text;
    EXPECT_GT(line->Height, 20);
    EXPECT_NEAR(line->Width, Text->Width(text, 32, false), 1) << text;
    EXPECT_GT(Ink(line), 30) << text;
  }
}

TEST_F(TextCacheTest, MixedScriptsLineUpOnOneBaselineAndAddUp) {
  const std::string latin = "Level 12 ";
  const std::string arabic = ShapeArabic("مستوى");
  const int mixed = Text->Width(latin + arabic, 28, true);
  EXPECT_NEAR(mixed, Text->Width(latin, 28, true) + Text->Width(arabic, 28, true), 2);
  const TextTexture* line = Text->Get(latin + arabic, 28, true);
  ASSERT_NE(line, nullptr);
  EXPECT_LE(line->Height, 28 * 3);  // one line, not two stacked
  EXPECT_LT(line->InkTop, line->InkBottom);
}

TEST_F(TextCacheTest, KeepsTexturesWhileUsedAndDropsThemWhenIdle) {
  EXPECT_EQ(Text->Get("", 20, false), nullptr);
  const TextTexture* first = Text->Get("abc", 20, false);
  EXPECT_EQ(Text->Get("abc", 20, false), first);
  EXPECT_NE(Text->Get("abc", 21, false), first);
  EXPECT_NE(Text->Get("abc", 20, true), first);
  EXPECT_EQ(Text->CachedCount(), 3u);
  for (int frame = 0; frame < 600; ++frame) {
    Text->Get("kept", 20, false);
    Text->EndFrame();
  }
  EXPECT_EQ(Text->CachedCount(), 1u);
}

}  // namespace
}  // namespace zr
