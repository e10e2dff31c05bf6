// Pictures decoded at run time: PNG and JPEG only, sizes read from the header before any
// decoding, a new name for each picture and only the newest few kept.
#include <gtest/gtest.h>

#include "platform/ui/PictureStore.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

// The size and the transparent corner checked below belong to this picture, so replacing the asset
// means changing those numbers.
std::string BundledPicture() {
  return zr::testing::ReadTestFile(std::string(ZR_ASSET_DIR) + "/pictures/default-profile.png");
}

TEST(PictureStoreTest, DecodesAPngIntoPixelsUnderANewName) {
  PictureStore store;
  Result<std::string> first = store.Add(BundledPicture());
  ASSERT_TRUE(first) << first.ErrorMessage();
  EXPECT_TRUE(PictureStore::IsPictureName(first.Value()));
  const DecodedPicture* picture = store.Find(first.Value());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width, 128);
  EXPECT_EQ(picture->Height, 128);
  EXPECT_EQ(picture->Rgba.size(), 128u * 128u * 4u);
  // Pixels take four bytes each, so index 3 is the alpha of the first one.
  EXPECT_EQ(picture->Rgba[3], 0) << "the corner outside the disc is transparent";
  // The same bytes get another name, so a name cannot stand for the content alone.
  Result<std::string> second = store.Add(BundledPicture());
  ASSERT_TRUE(second);
  EXPECT_NE(first.Value(), second.Value());
  EXPECT_NE(store.Find(first.Value()), nullptr) << "a new picture never replaces a kept one";
  EXPECT_EQ(store.Find("user"), nullptr);
}

TEST(PictureStoreTest, KeepsOnlyTheNewestFew) {
  PictureStore store;
  std::vector<std::string> names;
  // One picture more than the store keeps, so the first must have been dropped.
  for (std::size_t i = 0; i < PictureStore::kKept + 1; ++i)
    names.push_back(store.Add(BundledPicture()).Value());
  EXPECT_EQ(store.Find(names.front()), nullptr);
  EXPECT_NE(store.Find(names.back()), nullptr);
}

struct BadBytes {
  const char* Name;
  std::string Bytes;
  const char* Error;
};

class PictureStoreBadTest : public ::testing::TestWithParam<BadBytes> {};

TEST_P(PictureStoreBadTest, RefusesWithAReason) {
  PictureStore store;
  Result<std::string> added = store.Add(GetParam().Bytes);
  ASSERT_FALSE(added);
  EXPECT_NE(added.ErrorMessage().find(GetParam().Error), std::string::npos) << added.ErrorMessage();
}

// Builds the first 24 bytes of a PNG: the signature, the length and name of the IHDR chunk, then
// width and height with the high byte first. The literal contains zero bytes, so its length of 16
// is given. There is enough here to read a size but nothing to decode.
std::string PngHeader(unsigned width, unsigned height) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (unsigned value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<char>((value >> shift) & 0xFF));
  return png;
}

// The huge PNG has no pixel data, yet the error must be about its size, so that check comes before
// decoding. The truncated one passes at 10 by 10 and fails only in the decoder. The huge JPEG has
// FF FF for both height and width, which is 65535 a side. The broken one gives a segment length of
// 1, though the length field alone takes 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureStoreBadTest,
    ::testing::Values(
        BadBytes{"Empty", "", "not a PNG or JPEG"},
        BadBytes{"Html", "<html><body>moved</body></html>", "not a PNG or JPEG"},
        BadBytes{"Gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
        BadBytes{"ShortPng", std::string("\x89PNG\r\n\x1a\n", 8), "a PNG without its header"},
        BadBytes{"HugePng", PngHeader(100000, 100000), "at most 4096 a side"},
        BadBytes{"ZeroPng", PngHeader(0, 10), "a picture of 0 x 10"},
        BadBytes{"TruncatedPng", PngHeader(10, 10) + "garbage", "cannot decode"},
        BadBytes{"HugeJpeg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03", 12),
                 "at most 4096 a side"},
        BadBytes{"BrokenJpeg", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), "broken segment"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zr
