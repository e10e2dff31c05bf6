/*
 * Checks how AssetFolder::Locate picks the folder with the game's assets, either from a told
 * folder or from the path of the program. The tests build small folder trees in a temporary folder
 * and compare the path found, or the text of the error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/AssetFolder.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

// Makes a folder that Locate accepts. The subfolder comes first because ofstream creates no
// folders, and the temporary stream closes at the end of its statement, so the content is on disk
// before Locate looks.
void PutGrids(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "grids");
  std::ofstream(folder / AssetFolder::kGridsFile) << "{\"level\":[]}";
}

TEST(AssetFolder, AToldFolderMustHoldTheGrids) {
  testing::TempFolder temp;
  const std::filesystem::path told = std::filesystem::path(temp.Path()) / "assets";
  std::filesystem::create_directories(told);
  Result<AssetFolder> empty = AssetFolder::Locate(told);
  ASSERT_FALSE(empty.Ok());
  EXPECT_NE(empty.ErrorMessage().find(told.string()), std::string::npos) << empty.ErrorMessage();

  PutGrids(told);
  Result<AssetFolder> found = AssetFolder::Locate(told);
  ASSERT_TRUE(found.Ok()) << found.ErrorMessage();
  EXPECT_EQ(found.Value().File("progress.json"), (told / "progress.json").string());
}

TEST(AssetFolder, AnInstalledProgramFindsShareZerundaOfItsPrefix) {
  testing::TempFolder temp;
  const std::filesystem::path prefix = std::filesystem::path(temp.Path()) / "usr";
  PutGrids(prefix / "share" / "zerunda");
  // The prefix is the folder above bin: usr/bin/zerunda leads to usr/share/zerunda.
  Result<AssetFolder> found = AssetFolder::Locate({}, prefix / "bin" / "zerunda");
  ASSERT_TRUE(found.Ok()) << found.ErrorMessage();
  EXPECT_EQ(found.Value().Path(), prefix / "share" / "zerunda");
}

TEST(AssetFolder, AProgramOutsideTheBuildTreeNeverFallsBackOnTheCheckout) {
  testing::TempFolder temp;
  const std::filesystem::path program = std::filesystem::path(temp.Path()) / "bin" / "zerunda";
  Result<AssetFolder> found = AssetFolder::Locate({}, program);
  ASSERT_FALSE(found.Ok());
  // The error has to name the option that would help.
  EXPECT_NE(found.ErrorMessage().find("--assets"), std::string::npos) << found.ErrorMessage();
}

TEST(AssetFolder, AProgramOfTheBuildTreeUsesTheSourceAssets) {
  Result<AssetFolder> found =
      AssetFolder::Locate({}, std::filesystem::path(ZR_BINARY_DIR) / "zerunda");
  ASSERT_TRUE(found.Ok()) << found.ErrorMessage();
  EXPECT_EQ(found.Value().Path(), std::filesystem::path(ZR_ASSET_DIR));
}

}  // namespace
}  // namespace zr
