#include <gtest/gtest.h>

#include "platform/net/CurlLibrary.h"

namespace zr {
namespace {

TEST(CurlLibrary, TheInstalledLibraryLoadsWithEveryFunction) {
  Result<const CurlLibrary*> curl = LoadCurl();
  ASSERT_TRUE(curl) << curl.ErrorMessage();
  EXPECT_NE(curl.Value()->EasyInit, nullptr);
  EXPECT_NE(curl.Value()->Free, nullptr);
  EXPECT_EQ(LoadCurl().Value(), curl.Value());  // loaded once
}

TEST(CurlLibrary, AMissingOrWrongLibraryIsAnErrorNamingIt) {
  const Result<CurlLibrary> missing = OpenCurlLibrary("libzerunda-absent.so.0");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorMessage().find("the HTTP client is unavailable: "), std::string::npos);
  EXPECT_NE(missing.ErrorMessage().find("libzerunda-absent.so.0"), std::string::npos);

  const Result<CurlLibrary> wrong = OpenCurlLibrary("libz.so.1");
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.ErrorMessage(),
            "the HTTP client is unavailable: libz.so.1 has no curl_easy_init");
}

}  // namespace
}  // namespace zr
