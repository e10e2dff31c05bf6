/*
 * Checks the desktop way to share, which saves a dated copy of the picture and puts the text on
 * the clipboard, and the choice of the pictures folder. The fixture holds a source picture in a
 * temporary folder, a clipboard that records, and counters that the callbacks given to the bridge
 * raise. The tests share a request and then read the returned outcome, the files and the counters.
 * The table at the end runs ChoosePicturesFolder without a bridge.
 */
#include <gtest/gtest.h>

#include "platform/share/DesktopShareBridge.h"
#include "platform/share/PicturesFolder.h"
#include "platform/storage/Files.h"
#include "platform/ui/Clipboard.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

class RecordedClipboard : public Clipboard {
 public:
  // A refused text returns before it is recorded, so Texts holds just what was accepted.
  Status SetText(const std::string& text) override {
    if (Refuses) return Error{"no clipboard"};
    Texts.push_back(text);
    return Success();
  }
  std::vector<std::string> Texts;
  bool Refuses = false;
};

class DesktopShareBridgeTest : public ::testing::Test {
 protected:
  DesktopShareBridgeTest() { testing::WriteTestFile(Folder / "screenshot.png", "PNG bytes"); }

  // The callbacks capture the fixture, so the bridge must not outlive the test. The folder they
  // answer with does not exist yet; making it is left to the bridge.
  DesktopShareBridge Bridge(Clipboard* clipboard = nullptr) {
    return DesktopShareBridge(
        clipboard ? clipboard : &Copy,
        [this]() -> Result<std::filesystem::path> {
          ++Finds;
          return std::filesystem::path(Folder / "Pictures") / "Zerunda";
        },
        [this] { ++SheetsClosed; });
  }
  ShareRequest Request() { return {Folder / "screenshot.png", "Zerunda حملها من هنا: L", "Title"}; }

  testing::TempFolder Folder;
  RecordedClipboard Copy;
  int Finds = 0;
  int SheetsClosed = 0;
};

TEST_F(DesktopShareBridgeTest, KeepsADatedCopyInThePicturesFolderAndCopiesTheText) {
  DesktopShareBridge bridge = Bridge();
  Result<ShareOutcome> first = bridge.Share(Request());
  ASSERT_TRUE(first.Ok()) << first.ErrorMessage();
  const std::filesystem::path saved = first.Value().SavedPicture;
  EXPECT_EQ(saved.parent_path(), std::filesystem::path(Folder / "Pictures") / "Zerunda")
      << "the folder is made when missing";
  // The rest of the name is the time of the run, so just the fixed first 8 characters are
  // compared.
  EXPECT_EQ(saved.filename().string().substr(0, 8), "Zerunda ");
  EXPECT_EQ(saved.extension(), ".png");
  EXPECT_EQ(testing::ReadTestFile(saved), "PNG bytes");
  EXPECT_TRUE(first.Value().TextCopied);
  EXPECT_EQ(Copy.Texts, std::vector<std::string>{"Zerunda حملها من هنا: L"});
  EXPECT_EQ(SheetsClosed, 1) << "the focus comes back at once";

  Result<ShareOutcome> second = bridge.Share(Request());
  ASSERT_TRUE(second.Ok());
  // Both shares can fall within the same second and would then get the same dated name; the second
  // must still find a free one.
  EXPECT_NE(second.Value().SavedPicture, first.Value().SavedPicture) << "nothing is written over";
  // Two shares, one lookup: the bridge keeps the folder it found.
  EXPECT_EQ(Finds, 1) << "the folder is looked up once";
}

TEST_F(DesktopShareBridgeTest, ARefusedClipboardStillKeepsThePicture) {
  Copy.Refuses = true;
  DesktopShareBridge bridge = Bridge();
  Result<ShareOutcome> shared = bridge.Share(Request());
  ASSERT_TRUE(shared.Ok());
  // A clipboard failure does not fail the share; it shows in this flag alone.
  EXPECT_FALSE(shared.Value().TextCopied);
  EXPECT_TRUE(FileExists(shared.Value().SavedPicture));
}

TEST_F(DesktopShareBridgeTest, AMissingPictureOrFolderFailsAndClosesNoSheet) {
  DesktopShareBridge bridge = Bridge();
  ShareRequest missing = Request();
  missing.PicturePath = Folder / "none.png";
  Result<ShareOutcome> shared = bridge.Share(missing);
  ASSERT_FALSE(shared.Ok());
  // rfind from position 0 matches at the very start or not at all, so this is a test for the
  // prefix.
  EXPECT_EQ(shared.ErrorMessage().rfind("share failed: ", 0), 0u) << shared.ErrorMessage();

  DesktopShareBridge homeless(
      &Copy, [] { return Result<std::filesystem::path>(Error{"no home folder"}); }, [] {});
  Result<ShareOutcome> no_folder = homeless.Share(Request());
  ASSERT_FALSE(no_folder.Ok());
  EXPECT_EQ(no_folder.ErrorMessage(), "share failed: no home folder");
  // The counter speaks for the first bridge, as the homeless one has an empty closing callback of
  // its own. Texts speaks for both, since they share Copy.
  EXPECT_EQ(SheetsClosed, 0);
  EXPECT_TRUE(Copy.Texts.empty());
}

TEST_F(DesktopShareBridgeTest, DatedNamesStepAroundTakenOnes) {
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 24;
  when.tm_hour = 17;
  when.tm_min = 5;
  when.tm_sec = 9;
  EXPECT_EQ(DesktopShareBridge::DatedName(Folder.Path(), when),
            Folder / "Zerunda 2026-12-24 17-05-09.png");
  // An empty file is enough to take the name; the next try puts " 2" before the extension.
  testing::WriteTestFile(Folder / "Zerunda 2026-12-24 17-05-09.png", "");
  EXPECT_EQ(DesktopShareBridge::DatedName(Folder.Path(), when),
            Folder / "Zerunda 2026-12-24 17-05-09 2.png");
}

struct FolderCase {
  const char* Answer;
  const char* Home;
  const char* Chosen;  // null: an error
};

class PicturesFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PicturesFolderTest, TheDesktopsFolderElseHomePictures) {
  Result<std::filesystem::path> chosen = ChoosePicturesFolder(GetParam().Answer, GetParam().Home);
  if (!GetParam().Chosen) {
    EXPECT_FALSE(chosen.Ok());
    return;
  }
  ASSERT_TRUE(chosen.Ok()) << chosen.ErrorMessage();
  EXPECT_EQ(chosen.Value(), std::filesystem::path(GetParam().Chosen));
}

// An absolute answer other than the home folder is used as it is. An answer equal to home, with or
// without a closing slash, an empty one or a relative one gives Pictures under home. Home itself
// must be absolute: without it even the good answer /home/a/Bilder is an error.
INSTANTIATE_TEST_SUITE_P(
    Answers, PicturesFolderTest,
    ::testing::Values(FolderCase{"/home/a/Bilder", "/home/a", "/home/a/Bilder"},
                      FolderCase{"/home/a", "/home/a", "/home/a/Pictures"},  // not set: home
                      FolderCase{"/home/a/", "/home/a", "/home/a/Pictures"},
                      FolderCase{"", "/home/a", "/home/a/Pictures"},  // no tool
                      FolderCase{"Pictures", "/home/a", "/home/a/Pictures"},
                      FolderCase{"/home/a/Bilder", "", nullptr},
                      FolderCase{"", "relative", nullptr}));

}  // namespace
}  // namespace zr
