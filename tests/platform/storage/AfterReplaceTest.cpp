#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/runtime/Log.h"
#include "platform/storage/AfterReplace.h"
#include "platform/storage/Files.h"
#include "platform/storage/StorageAlerts.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

// The folder is flushed after the save has returned: a flush that fails must still be heard.
TEST(AfterReplace, AFolderThatCannotBeFlushedIsLoggedAndAlerted) {
  ResetStorageAlerts();
  LogCapture log;
  testing::TempFolder folder;
  const std::string file = folder / "plain-file";
  testing::WriteTestFile(file, "not a folder");
  FlushFolderLater(file, file + "/DataSaveddd.json");
  FinishFolderFlushes();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "replaced but cannot flush the folder of " + file +
                                                "/DataSaveddd.json: Not a directory"));
  EXPECT_EQ(TakeStorageAlert(), StorageAlert::NotSaved);
  ResetStorageAlerts();
  // A folder removed before its flush took its files with it: nothing to say.
  FlushFolderLater(folder / "gone", folder / "gone/DataSaveddd.json");
  FinishFolderFlushes();
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(TakeStorageAlert(), std::nullopt);
}

TEST(AfterReplace, ASaveReturnsWithTheNewFileInPlaceAndItsFolderFlushedQuietly) {
  testing::TempFolder folder;
  ResetStorageAlerts();
  LogCapture log;
  const std::string path = folder / "DataSaveddd.json";
  ASSERT_TRUE(ReplaceFile(path, "old").Ok());
  ASSERT_TRUE(ReplaceFile(path, "new").Ok());
  EXPECT_EQ(testing::ReadTestFile(path), "new");
  FinishFolderFlushes();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(TakeStorageAlert(), std::nullopt);
}

// A child forked after the worker started has no worker: its saves and its end must not wait
// for one.
TEST(AfterReplace, AForkedChildSavesAndExitsWithoutTheWorker) {
  testing::TempFolder folder;
  const std::string path = folder / "DataSaveddd.json";
  ASSERT_TRUE(ReplaceFile(path, "parent").Ok());  // the worker runs in this process now
  const pid_t child = ::fork();
  if (child == 0) {
    const bool saved = ReplaceFile(path, "child").Ok() && ReplaceFile(path, "child again").Ok();
    FinishFolderFlushes();   // as the game's services do when they close
    ::_exit(saved ? 0 : 1);  // no exit handlers in a fork of a threaded test (the leak checker)
  }
  ASSERT_GT(child, 0);
  int status = -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!WIFEXITED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the child did not exit";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing::ReadTestFile(path), "child again");
}

}  // namespace
}  // namespace zr
