#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/server/AdminToken.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

TEST(AdminToken, MadeOnceKeptPrivateAndReadBack) {
  testing::TempFolder folder;
  const std::string root = folder / "cloud.json";
  Result<AdminToken> made = LoadAdminToken(root, nullptr);
  ASSERT_TRUE(made) << made.ErrorMessage();
  EXPECT_EQ(made.Value().KeptIn, root + ".admin-token");
  EXPECT_GE(made.Value().Value.size(), 32u);
  struct stat info {};
  ASSERT_EQ(::stat(made.Value().KeptIn.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  Result<AdminToken> again = LoadAdminToken(root, "");
  ASSERT_TRUE(again);
  EXPECT_EQ(again.Value().Value, made.Value().Value);
}

TEST(AdminToken, TheEnvironmentComesFirstAndShortTokensAreRefused) {
  testing::TempFolder folder;
  const std::string root = folder / "cloud.json";
  Result<AdminToken> from_environment = LoadAdminToken(root, "a-token-of-the-operator");
  ASSERT_TRUE(from_environment);
  EXPECT_EQ(from_environment.Value().Value, "a-token-of-the-operator");
  EXPECT_EQ(from_environment.Value().KeptIn, "");
  EXPECT_FALSE(FileExists(root + ".admin-token"));
  Result<AdminToken> short_one = LoadAdminToken(root, "short");
  ASSERT_FALSE(short_one);
  EXPECT_EQ(short_one.ErrorMessage().find("short\""), std::string::npos);
  ASSERT_TRUE(ReplaceFile(root + ".admin-token", "tiny\n"));
  EXPECT_FALSE(LoadAdminToken(root, nullptr));
}

}  // namespace
}  // namespace zr
