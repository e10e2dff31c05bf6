#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

// Sets (or unsets, with nullopt) an environment variable for the scope.
class ScopedEnv {
 public:
  // The old value is copied, since setenv may invalidate the pointer getenv returned. The name is
  // kept as a bare pointer, so it must outlive the scope; the tests pass literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A variable that was unset before is unset again rather than left empty, so no case leaks into
  // the next.
  ~ScopedEnv() {
    if (Old)
      ::setenv(Name, Old->c_str(), 1);
    else
      ::unsetenv(Name);
  }

 private:
  const char* Name;
  std::optional<std::string> Old;
};

// For the variables, nullopt means unset and an empty string means set but empty; the table tests
// both. Label becomes the name of the case in the test output.
struct ResolveCase {
  const char* Label;
  std::string ExplicitDir;
  std::optional<std::string> XdgDataHome;
  std::optional<std::string> Home;
  std::optional<std::string> Expected;  // nullopt: an error
  friend void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.Label; }
};

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolve, FollowsTheOrderExplicitXdgHome) {
  const ResolveCase& c = GetParam();
  // Both variables are set for every case, so the real environment of whoever runs the tests has
  // no influence.
  ScopedEnv xdg("XDG_DATA_HOME", c.XdgDataHome);
  ScopedEnv home("HOME", c.Home);
  Result<std::string> path = DataFolder::ResolvePath(c.ExplicitDir);
  if (c.Expected) {
    ASSERT_TRUE(path) << path.ErrorMessage();
    EXPECT_EQ(path.Value(), *c.Expected);
  } else {
    EXPECT_FALSE(path);
  }
}

// An explicit folder is used without adding zerunda, even when relative, and loses just its
// closing slash. XDG_DATA_HOME counts only when it is absolute: /x/data/ gives /x/data/zerunda,
// whereas an empty value or x/data falls through to .local/share/zerunda under HOME. With none of
// the three there is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolve,
    ::testing::Values(
        ResolveCase{"ExplicitWins", "/d/given", "/x", "/h", "/d/given"},
        ResolveCase{"ExplicitRelativeKept", "rel/dir/", "/x", "/h", "rel/dir"},
        ResolveCase{"Xdg", "", "/x/data/", "/h", "/x/data/zerunda"},
        ResolveCase{"XdgEmptyMeansUnset", "", "", "/h", "/h/.local/share/zerunda"},
        ResolveCase{"XdgRelativeIgnored", "", "x/data", "/h", "/h/.local/share/zerunda"},
        ResolveCase{"HomeWhenNoXdg", "", std::nullopt, "/home/p/", "/home/p/.local/share/zerunda"},
        ResolveCase{"XdgWithoutHome", "", "/x", std::nullopt, "/x/zerunda"},
        ResolveCase{"NothingSet", "", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(DataFolder, OpenCreatesMissingFoldersAndRefusesAFile) {
  TempFolder temp;
  Result<DataFolder> folder = DataFolder::Open(temp / "a/b/c");
  ASSERT_TRUE(folder) << folder.ErrorMessage();
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/c"));
  EXPECT_TRUE(folder.Value().Write("/x.json", "1"));

  WriteTestFile(temp / "file", "x");
  EXPECT_FALSE(DataFolder::Open(temp / "file"));
  // A parent that is a file cannot hold a folder either.
  EXPECT_FALSE(DataFolder::Open(temp / "file/sub"));
}

class DataFolderNames : public ::testing::TestWithParam<std::string> {};

TEST_P(DataFolderNames, RefusesNamesThatLeaveTheFolder) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp / "data").Value();
  const std::string& name = GetParam();
  EXPECT_FALSE(folder.FilePath(name));
  EXPECT_FALSE(folder.Write(name, "x"));
  EXPECT_FALSE(folder.Read(name));
  EXPECT_FALSE(folder.Exists(name));
  // Besides the refusals, nothing may have appeared next to the data folder or inside it.
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"data"});
  EXPECT_TRUE(std::filesystem::is_empty(temp / "data"));
}

// One leading slash is fine, but a second one, a further folder, a backslash or a control
// character is not. x..json is refused although it would stay inside the folder. The last name
// needs its length of 8 spelled out, or the string would end at the null character and become /x.
INSTANTIATE_TEST_SUITE_P(Cases, DataFolderNames,
                         ::testing::Values("", "/", "..", "/..", "../x.json", "/../x.json",
                                           "/a/b.json", "//x.json", "a\\b.json", "x..json", ".",
                                           "/x\n.json", std::string("/x\0.json", 8)));

TEST(DataFolder, AcceptsTheGameNamesWithOrWithoutTheLeadingSlash) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  EXPECT_EQ(folder.FilePath("/DataSaveddd.json").Value(), temp / "DataSaveddd.json");
  EXPECT_EQ(folder.FilePath("preferences.json").Value(), temp / "preferences.json");
}

TEST(DataFolder, WriteReplacesTheContentAndLeavesNoTemporaryFile) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  EXPECT_FALSE(folder.Exists("/p.json"));
  EXPECT_FALSE(folder.Read("/p.json"));

  ASSERT_TRUE(folder.Write("/p.json", "first, the longer content"));
  // Shorter than the first text, so a write over the old bytes without cutting the file would
  // leave a tail.
  ASSERT_TRUE(folder.Write("/p.json", "second"));
  EXPECT_TRUE(folder.Exists("/p.json"));
  EXPECT_EQ(folder.Read("/p.json").Value(), "second");

  // 3 << 20 is 3145728 bytes, or 3 MiB. The null character inside shows that the length is carried
  // along and not measured as for a C string.
  std::string large(3 << 20, 'z');
  large[12345] = '\0';
  ASSERT_TRUE(folder.Write("/p.json", large));
  EXPECT_EQ(folder.Read("/p.json").Value(), large);

  // An empty file exists and reads as an empty success, unlike the missing file at the start,
  // whose read is an error.
  ASSERT_TRUE(folder.Write("/p.json", ""));
  EXPECT_TRUE(folder.Exists("/p.json"));
  EXPECT_EQ(folder.Read("/p.json").Value(), "");
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"p.json"});
}

// The file being replaced is held open across the rename; what stands at the path may be
// something a plain open would wait on (a FIFO) or that a reader still has open.
TEST(DataFolder, WriteReplacesWhatAReaderHoldsOrAFifoWithoutWaiting) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  ASSERT_TRUE(folder.Write("/p.json", "old"));
  FILE* reader = std::fopen((temp / "p.json").c_str(), "r");
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(folder.Write("/p.json", "new"));
  char seen[8] = {};
  EXPECT_EQ(std::fread(seen, 1, sizeof seen - 1, reader), 3u);
  EXPECT_STREQ(seen, "old") << "a reader keeps the file it opened";
  std::fclose(reader);
  EXPECT_EQ(folder.Read("/p.json").Value(), "new");

  ASSERT_EQ(::mkfifo((temp / "f.json").c_str(), 0600), 0);
  ASSERT_TRUE(folder.Write("/f.json", "data"));
  EXPECT_EQ(folder.Read("/f.json").Value(), "data");
  EXPECT_EQ(temp.Entries(), (std::set<std::string>{"f.json", "p.json"}));
}

TEST(DataFolder, ExistsIsFalseForAFolder) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  std::filesystem::create_directory(temp / "d.json");
  EXPECT_FALSE(folder.Exists("/d.json"));
  EXPECT_FALSE(folder.Read("/d.json"));
}

TEST(DataFolder, FailedReplaceOfAFolderKeepsItAndLeavesNoTemporaryFile) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  // A file cannot be renamed over a folder, so the write gets as far as the replacing step and has
  // to clean up after it.
  std::filesystem::create_directory(temp / "p.json");
  WriteTestFile(temp / "p.json/inside", "kept");

  Status written = folder.Write("/p.json", "new");
  ASSERT_FALSE(written);
  EXPECT_NE(written.ErrorMessage().find(temp / "p.json"), std::string::npos)
      << written.ErrorMessage();
  EXPECT_EQ(ReadTestFile(temp / "p.json/inside"), "kept");
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"p.json"});
}

// A file size limit makes the write fail part way, as a full disk does; it binds root too.
TEST(DataFolder, WriteCutShortKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  ASSERT_TRUE(folder.Write("/p.json", "old content"));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, as a process without privileges could
  // not raise it again afterwards.
  small.rlim_cur = 4096;
  // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Status written = folder.Write("/p.json", std::string(100000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler are restored before the checks, so that a failing check can still write its
  // report.
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(written);
  EXPECT_EQ(folder.Read("/p.json").Value(), "old content");
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"p.json"});
}

TEST(DataFolder, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp.Path()).Value();
  ASSERT_TRUE(folder.Write("/p.json", "old"));
  // Without the write permission no file can be created or replaced in the folder; read and
  // execute stay so that the checks below can still open and list it.
  std::filesystem::permissions(
      temp.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(folder.Write("/p.json", "new"));
  EXPECT_EQ(folder.Read("/p.json").Value(), "old");
  EXPECT_EQ(temp.Entries(), std::set<std::string>{"p.json"});
}

TEST(DataFolder, WriteFailsWhenTheFolderWasRemoved) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp / "gone").Value();
  std::filesystem::remove(temp / "gone");
  // Write does not make the folder again; only Open creates it.
  EXPECT_FALSE(folder.Write("/p.json", "x"));
  EXPECT_TRUE(temp.Entries().empty());
}

}  // namespace
}  // namespace zr
