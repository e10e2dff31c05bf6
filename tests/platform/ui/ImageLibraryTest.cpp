#include <gtest/gtest.h>

#include "platform/ui/ImageLibrary.h"

namespace zr {
namespace {

TEST(ImageLibrary, TheInstalledLibraryLoadsOnce) {
  Result<const ImageLibrary*> image = LoadImageLibrary();
  ASSERT_TRUE(image) << image.ErrorMessage();
  EXPECT_NE(image.Value()->LoadRw, nullptr);
  EXPECT_NE(image.Value()->SavePngRw, nullptr);
  EXPECT_EQ(LoadImageLibrary().Value(), image.Value());
}

TEST(ImageLibrary, AMissingOrWrongLibraryIsAnErrorNamingIt) {
  const Result<ImageLibrary> missing = OpenImageLibrary("libzerunda-absent.so.0");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorMessage().find("picture decoding is unavailable: "), std::string::npos);
  EXPECT_NE(missing.ErrorMessage().find("libzerunda-absent.so.0"), std::string::npos);

  const Result<ImageLibrary> wrong = OpenImageLibrary("libz.so.1");
  ASSERT_FALSE(wrong);
  EXPECT_NE(wrong.ErrorMessage().find("libz.so.1 lacks"), std::string::npos);
}

}  // namespace
}  // namespace zr
