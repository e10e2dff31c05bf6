#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
  FlushFolderLater("/nonexistent-zerunda-folder", "/nonexistent-zerunda-folder/DataSaveddd.json");
  FinishFolderFlushes();
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "replaced but cannot flush the folder of "
                   "/nonexistent-zerunda-folder/DataSaveddd.json: No such file or directory"));
  EXPECT_EQ(TakeStorageAlert(), StorageAlert::NotSaved);
  ResetStorageAlerts();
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

// A child forked after the worker started has no worker: its saves and its exit must not wait
// for one.
TEST(AfterReplace, AForkedChildSavesAndExitsWithoutTheWorker) {
  testing::TempFolder folder;
  const std::string path = folder / "DataSaveddd.json";
  ASSERT_TRUE(ReplaceFile(path, "parent").Ok());  // the worker runs in this process now
  const pid_t child = ::fork();
  if (child == 0) {
    const bool saved = ReplaceFile(path, "child").Ok() && ReplaceFile(path, "child again").Ok();
    std::exit(saved ? 0 : 1);  // runs the exit handlers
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
