/*
 * Checks FileLock, which lets one holder at a time have a lock file, and
 * RemoveLeftoverTemporaries, which clears away files that interrupted writes left behind. The lock
 * tests try for the same file twice, within one process and across a fork, and read the Outcome of
 * each try.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "platform/storage/FileLock.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using testing::TempFolder;
using testing::WriteTestFile;

TEST(FileLock, OneHolderAtATimeAndFreeAgainWhenReleased) {
  TempFolder folder;
  {
    FileLock first(folder / ".lock");
    ASSERT_EQ(first.Outcome(), FileLock::State::Held) << first.ErrorText();
    // The second try comes from the same process and must be refused as well, which classic POSIX
    // record locks would not do.
    FileLock second(folder / ".lock");
    EXPECT_EQ(second.Outcome(), FileLock::State::InUse);
    EXPECT_NE(second.ErrorText().find("held by another program"), std::string::npos)
        << second.ErrorText();
  }
  FileLock again(folder / ".lock");
  EXPECT_EQ(again.Outcome(), FileLock::State::Held);
}

TEST(FileLock, AProcessKilledWhileHoldingItLeavesItFree) {
  TempFolder folder;
  // Through this pipe the child reports that it holds the lock; without it the parent could try
  // first.
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  pid_t child = ::fork();
  if (child == 0) {
    // The child stays paused until SIGKILL, which runs no destructor, so the system itself must
    // free the lock.
    FileLock lock(folder / ".lock");
    char outcome = lock.Outcome() == FileLock::State::Held ? 'y' : 'n';
    if (::write(held[1], &outcome, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char outcome = 0;
  ASSERT_EQ(::read(held[0], &outcome, 1), 1);
  ASSERT_EQ(outcome, 'y');
  EXPECT_EQ(FileLock(folder / ".lock").Outcome(), FileLock::State::InUse);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(held[0]);
  ::close(held[1]);
  // The waitpid above makes sure the child is gone before this try.
  EXPECT_EQ(FileLock(folder / ".lock").Outcome(), FileLock::State::Held);
}

TEST(FileLock, AFolderThatCannotHoldTheLockFileFails) {
  FileLock lock("/nonexistent-zerunda-folder/.lock");
  EXPECT_EQ(lock.Outcome(), FileLock::State::Failed);
  EXPECT_NE(lock.ErrorText().find("/nonexistent-zerunda-folder/.lock"), std::string::npos);
}

TEST(RemoveLeftoverTemporaries, RemovesOnlyTheTemporaryFilesOfTheGivenNames) {
  TempFolder folder;
  // A leftover is a dot, a name, .tmp- and exactly six letters or digits.
  const std::set<std::string> leftovers = {".DataSaveddd.json.tmp-a1B2c3", ".cloud.json.tmp-ZZZZZZ",
                                           ".cloud.json.admin-token.tmp-000000"};
  // Near misses: three or seven characters at the end, no leading dot, no name, or a dash among
  // the six.
  const std::set<std::string> kept = {
      "DataSaveddd.json",      ".zerunda.lock", ".cloud.json.tmp-abc",    ".cloud.json.tmp-abcdefg",
      "cloud.json.tmp-abcdef", ".tmp-abcdef",   ".other.json.tmp-abc-de", "notes.tmp-abcdef"};
  for (const std::string& name : leftovers) WriteTestFile(folder / name, "x");
  for (const std::string& name : kept) WriteTestFile(folder / name, "x");
  ::mkdir((folder / ".dir.json.tmp-abcdef").c_str(), 0700);  // only files go

  // Also takes .cloud.json.admin-token, which begins with the given name. The empty name below
  // matches whatever is left.
  EXPECT_EQ(RemoveLeftoverTemporaries(folder.Path(), "cloud.json"), 2);
  EXPECT_TRUE(folder.Entries().count(".DataSaveddd.json.tmp-a1B2c3")) << "another name's";
  EXPECT_EQ(RemoveLeftoverTemporaries(folder.Path(), ""), 1);
  std::set<std::string> expected = kept;
  expected.insert(".dir.json.tmp-abcdef");
  EXPECT_EQ(folder.Entries(), expected);
}

}  // namespace
}  // namespace zr
