/*
 * Draws a known picture into an offscreen target, saves it with SaveRenderTargetPng and decodes
 * the file again to compare size and colours. Both tests also list the folder afterwards, so a
 * leftover or half-written file fails them.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/PngWriter.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

TEST(PngWriter, WritesTheWholeTargetAsAReadablePng) {
  test::OffscreenRenderer screen(90, 160);
  if (!screen.Ready()) GTEST_SKIP() << "no offscreen SDL renderer";
  SDL_SetRenderDrawColor(screen.Get(), 20, 140, 200, 255);
  SDL_RenderClear(screen.Get());
  SDL_SetRenderDrawColor(screen.Get(), 250, 10, 10, 255);
  const SDL_Rect corner{0, 0, 10, 10};
  SDL_RenderFillRect(screen.Get(), &corner);

  testing::TempFolder folder;
  const std::string path = folder / "shot.png";
  ASSERT_TRUE(SaveRenderTargetPng(screen.Get(), path).Ok());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 90);
  EXPECT_EQ(loaded->h, 160);
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, so bytes[0] is red.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(bytes[0], 250);  // top-left corner: the red square
  // Row 80, column 45, at 4 bytes a pixel; pitch is used because rows may be padded.
  const Uint8* middle = bytes + 80 * rgba->pitch + 45 * 4;
  EXPECT_EQ(middle[0], 20);
  EXPECT_EQ(middle[1], 140);
  EXPECT_EQ(middle[2], 200);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"shot.png"});  // no temporary left
}

TEST(PngWriter, AnUnwritablePlaceFailsAndWritesNothing) {
  test::OffscreenRenderer screen(8, 8);
  if (!screen.Ready()) GTEST_SKIP() << "no offscreen SDL renderer";
  testing::TempFolder folder;
  // The subfolder "missing" is never created, and the save must not create it either.
  const Status saved = SaveRenderTargetPng(screen.Get(), folder / "missing/shot.png");
  ASSERT_FALSE(saved.Ok());
  EXPECT_NE(saved.ErrorMessage().find("missing"), std::string::npos);
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
}  // namespace zr
