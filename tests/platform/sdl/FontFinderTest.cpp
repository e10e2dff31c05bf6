#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/FontFinder.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

struct FontCase {
  const char* Name;
  std::vector<std::string> Files;  // relative to the font folder
  std::vector<std::string> Stack;  // regular file names, in glyph lookup order
};

class FindFontsTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FindFontsTest, PicksFacesInPreferenceOrder) {
  testing::TempFolder folder;
  for (const std::string& file : GetParam().Files) {
    // A case may put a file several folders deep, as "b/c/NotoSans-Regular.ttf" does, so the
    // parents are made first.
    fs::create_directories(fs::path(folder / file).parent_path());
    testing::WriteTestFile(folder / file, "font");
  }
  // The second root does not exist: the search has to pass over it and still succeed with the
  // first.
  const fs::path roots[] = {folder.Path(), folder / "missing"};
  const auto found = FindFonts(roots);
  ASSERT_TRUE(found.Ok()) << found.ErrorMessage();
  std::vector<std::string> stack;
  for (const FontFace& face : found.Value().Stack) stack.push_back(face.Regular.filename());
  EXPECT_EQ(stack, GetParam().Stack);
}

// With both Arabic Noto faces present, Naskh is left out of the stack; it takes second place only
// when Sans Arabic is missing.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FindFontsTest,
    ::testing::Values(
        FontCase{"DejaVuAloneServesEveryRole", {"dejavu/DejaVuSans.ttf"}, {"DejaVuSans.ttf"}},
        FontCase{
            "NotoPreferredDejaVuFallsBack",
            {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf", "noto/NotoSans-Regular.ttf",
             "noto/NotoSansArabic-Regular.ttf", "noto/NotoNaskhArabic-Regular.ttf"},
            {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf", "DejaVuSans.ttf"}},
        FontCase{"NaskhWhenSansArabicIsMissing",
                 {"a/NotoNaskhArabic-Regular.ttf", "b/c/NotoSans-Regular.ttf"},
                 {"NotoSans-Regular.ttf", "NotoNaskhArabic-Regular.ttf"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FindFonts, BoldFallsBackToRegularWhenMissing) {
  testing::TempFolder folder;
  testing::WriteTestFile(folder / "DejaVuSans.ttf", "font");
  const fs::path roots[] = {folder.Path()};
  const auto found = FindFonts(roots);
  ASSERT_TRUE(found.Ok());
  EXPECT_EQ(found.Value().Stack.at(0).Bold, found.Value().Stack.at(0).Regular);
}

// Debian links some font files from other packages' folders; a folder is never taken for a font.
TEST(FindFonts, LinkedFilesCountFoldersWithAFontsNameDoNot) {
  testing::TempFolder folder;
  const fs::path root = folder.Path();
  fs::create_directories(root / "store");
  testing::WriteTestFile(root / "store" / "real.ttf", "font");
  fs::create_directories(root / "fonts" / "DejaVuSans.ttf");
  fs::create_directories(root / "fonts" / "noto");
  const fs::path arabic = root / "fonts" / "noto" / "NotoSansArabic-Regular.ttf";
  fs::create_symlink(root / "store" / "real.ttf", arabic);
  fs::create_symlink(root / "nowhere.ttf", root / "fonts" / "NotoSans-Regular.ttf");
  const fs::path roots[] = {root / "fonts"};
  const auto found = FindFonts(roots);
  ASSERT_TRUE(found.Ok()) << found.ErrorMessage();
  ASSERT_EQ(found.Value().Stack.size(), 1u);
  EXPECT_EQ(found.Value().Stack[0].Regular, arabic);
}

// The first path in path order wins when a name is found twice in one folder.
TEST(FindFonts, ANameFoundTwiceTakesTheFirstPath) {
  testing::TempFolder folder;
  const fs::path root = folder.Path();
  fs::create_directories(root / "b");
  fs::create_directories(root / "a" / "z");
  testing::WriteTestFile(root / "b" / "DejaVuSans.ttf", "font");
  testing::WriteTestFile(root / "a" / "z" / "DejaVuSans.ttf", "font");
  const fs::path roots[] = {root};
  const auto found = FindFonts(roots);
  ASSERT_TRUE(found.Ok());
  EXPECT_EQ(found.Value().Stack.at(0).Regular, root / "a" / "z" / "DejaVuSans.ttf");
}

TEST(FindFonts, NoArabicFaceNamesThePackageToInstall) {
  testing::TempFolder folder;
  testing::WriteTestFile(folder / "NotoSans-Regular.ttf", "font");  // Latin only
  const fs::path roots[] = {folder.Path()};
  const auto found = FindFonts(roots);
  ASSERT_FALSE(found.Ok());
  EXPECT_NE(found.ErrorMessage().find("fonts-dejavu-core"), std::string::npos);
  EXPECT_NE(found.ErrorMessage().find(folder.Path()), std::string::npos);
}

}  // namespace
}  // namespace zr
