/*
 * Runs the same rules for integer preferences against a memory store and a file store, then looks
 * closely at what the file store leaves on disk. Tests that touch files work in a temporary
 * folder, so opening a second store on that folder stands for a second run of the program. The
 * path goes from a set, to the exact text of preferences.json, to another store that reads it
 * back. The failure tests put bad text, a directory or a link at that path, then check the value
 * in memory, the folder's entries and the captured log lines.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/runtime/Log.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

// The rules every store keeps, whatever backs it.
template <class Store>
class PreferencesContract : public ::testing::Test {
 protected:
  std::unique_ptr<Preferences> Make() {
    // The branch not taken is never instantiated, so each store needs only the constructor used in
    // its own branch.
    if constexpr (std::is_same_v<Store, FilePreferences>) {
      return std::make_unique<FilePreferences>(DataFolder::Open(Temp.Path()).Value());
    } else {
      return std::make_unique<Store>();
    }
  }
  TempFolder Temp;
};

using Stores = ::testing::Types<MemoryPreferences, FilePreferences>;
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, KeysNeverWrittenReadAsZero) {
  // Make sits in a base class that depends on the type parameter, so the compiler finds it only
  // through this->.
  auto prefs = this->Make();
  for (const char* key : {"MyIndexAllll", "MyScor", "MySound"}) {
    // The read comes first, so the HasKey check also shows that reading a missing key does not
    // create it.
    EXPECT_EQ(prefs->GetInt(key), 0) << key;
    EXPECT_FALSE(prefs->HasKey(key)) << key;
  }
}

TYPED_TEST(PreferencesContract, SetGetAndDeleteAll) {
  auto prefs = this->Make();
  prefs->SetInt("MyScor", 12);
  prefs->SetInt("MyScor", 13);
  // A stored zero reads the same as a missing key; only HasKey tells them apart.
  prefs->SetInt("MySound", 0);
  EXPECT_EQ(prefs->GetInt("MyScor"), 13);
  EXPECT_TRUE(prefs->HasKey("MySound"));
  EXPECT_EQ(prefs->GetInt("MySound"), 0);
  EXPECT_FALSE(prefs->HasKey("MyIndexAllll"));
  prefs->DeleteAll();
  EXPECT_FALSE(prefs->HasKey("MyScor"));
  EXPECT_EQ(prefs->GetInt("MyScor"), 0);
}

class FilePreferencesTest : public ::testing::Test {
 protected:
  FilePreferences Open() { return FilePreferences(DataFolder::Open(Temp.Path()).Value()); }
  std::string FilePath() { return Temp / "preferences.json"; }
  TempFolder Temp;
};

TEST_F(FilePreferencesTest, EverySetIsOnDiskAtOnceAndReadBackOnReopen) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  {
    FilePreferences prefs = Open();
    prefs.SetInt("MyIndexAllll", 3);
    // The store is still alive here, so SetInt itself must have written the file, not a
    // destructor.
    EXPECT_EQ(ReadTestFile(FilePath()), R"({"MyIndexAllll":3})");
    prefs.SetInt("MyScor", kMin);
    prefs.SetInt("MySound", kMax);
    // The quote, backslash and newline must come out escaped in the JSON, while the two bytes of
    // the Arabic letter go through unchanged.
    prefs.SetInt("odd \"key\"\\\n\xd8\xb2", -1);
  }
  EXPECT_EQ(ReadTestFile(FilePath()),
            "{\"MyIndexAllll\":3,\"MyScor\":-2147483648,\"MySound\":2147483647,"
            "\"odd \\\"key\\\"\\\\\\n\xd8\xb2\":-1}");
  FilePreferences reopened = Open();
  EXPECT_EQ(reopened.GetInt("MyIndexAllll"), 3);
  EXPECT_EQ(reopened.GetInt("MyScor"), kMin);
  EXPECT_EQ(reopened.GetInt("MySound"), kMax);
  EXPECT_EQ(reopened.GetInt("odd \"key\"\\\n\xd8\xb2"), -1);
  // No helper file from the writes may be left behind.
  EXPECT_EQ(Temp.Entries(), std::set<std::string>{"preferences.json"});
}

TEST_F(FilePreferencesTest, DeleteAllPersists) {
  // Each line opens its own store, so the third sees the deletion only if the second put it on
  // disk.
  Open().SetInt("MyScor", 5);
  Open().DeleteAll();
  EXPECT_FALSE(Open().HasKey("MyScor"));
}

class FilePreferencesUnreadable : public FilePreferencesTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(FilePreferencesUnreadable, StartsEmptyAndKeepsTheOldFileAside) {
  WriteTestFile(FilePath(), GetParam());
  // Starts before Open, so that a line logged during loading is caught.
  LogCapture capture;
  FilePreferences prefs = Open();
  EXPECT_FALSE(prefs.HasKey("MyScor"));
  EXPECT_EQ(prefs.GetInt("MyScor"), 0);
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);

  prefs.SetInt("MyScor", 1);
  std::set<std::string> entries = Temp.Entries();
  // Must stop the test on failure: with fewer entries, begin() after the erase below would be the
  // end iterator.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(ReadTestFile(FilePath()), R"({"MyScor":1})");
  entries.erase("preferences.json");
  // rfind with position 0 tests for a prefix; the rest of the name varies with the time.
  EXPECT_EQ(entries.begin()->rfind("preferences.json.corrupt-", 0), 0u);
  EXPECT_EQ(ReadTestFile(Temp / *entries.begin()), GetParam());
}

// The two long numbers are one above the largest and one below the smallest int32_t. They make the
// whole file unreadable instead of being clamped or wrapped.
INSTANTIATE_TEST_SUITE_P(Cases, FilePreferencesUnreadable,
                         ::testing::Values("", "garbage", "[1,2]", "7", R"({"MyScor":"4"})",
                                           R"({"MyScor":1.5})", R"({"MyScor":2147483648})",
                                           R"({"MyScor":-2147483649})", R"({"MyScor":{}})",
                                           R"({"MyScor":1)"));

TEST_F(FilePreferencesTest, AFailedWriteIsLoggedAndTheValueStaysForTheRun) {
  FilePreferences prefs = Open();
  // Made after Open, so loading found no file, and only the later write runs into the directory.
  std::filesystem::create_directory(FilePath());
  LogCapture capture;
  prefs.SetInt("MySound", 1);
  EXPECT_EQ(prefs.GetInt("MySound"), 1);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
  EXPECT_NE(capture.Lines()[0].Text.find("Preferences not saved"), std::string::npos);
}

TEST_F(FilePreferencesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  // Reading /proc/self/mem at offset 0 fails (EIO) for every user, root included.
  std::filesystem::create_symlink("/proc/self/mem", FilePath());
  LogCapture capture;
  FilePreferences prefs = Open();
  EXPECT_TRUE(capture.ContainsText("Preferences are kept for this run only: cannot read"));
  prefs.SetInt("MyScor", 4);
  prefs.DeleteAll();
  prefs.SetInt("MySound", 1);
  EXPECT_EQ(prefs.GetInt("MySound"), 1);
  // Neither the sets nor DeleteAll replaced the link, and it was not moved aside as a file with
  // bad content would be.
  EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
  EXPECT_EQ(Temp.Entries(), std::set<std::string>{"preferences.json"});
}

TEST_F(FilePreferencesTest, AKeyThatIsNotUtf8IsRefusedSoTheFileStaysReadable) {
  FilePreferences prefs = Open();
  prefs.SetInt("MyScor", 2);
  LogCapture capture;
  // The byte 0xFF never occurs in UTF-8. The refusal costs one log line and leaves the value
  // stored earlier readable on reopening.
  prefs.SetInt("bad\xff", 1);
  EXPECT_FALSE(prefs.HasKey("bad\xff"));
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(Open().GetInt("MyScor"), 2);
}

}  // namespace
}  // namespace zr
