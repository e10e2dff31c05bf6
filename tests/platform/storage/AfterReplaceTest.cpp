#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zr
