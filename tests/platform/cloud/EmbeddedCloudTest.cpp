#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "data/GridValidator.h"
#include "data/RecordJson.h"
#include "platform/cloud/EmbeddedCloud.h"
#include "platform/cloud/OpenCloud.h"
#include "platform/runtime/Log.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/StorageAlerts.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

constexpr const char* kSeed = R"({"level":[{"HorizontalCareaux":2},{"HorizontalCareaux":3}]})";

class EmbeddedCloudTest : public ::testing::Test {
 protected:
  // The seed has to exist before the first Open, so each test starts with one and removes it if it
  // needs a start without.
  EmbeddedCloudTest() { EXPECT_TRUE(ReplaceFile(SeedPath, kSeed).Ok()); }

  std::unique_ptr<CloudDatabase> Open(const std::string& address = "local") {
    Result<DataFolder> folder = DataFolder::Open(Folder / "data");
    EXPECT_TRUE(folder.Ok());
    CloudSettings settings;
    settings.SeedGridsPath = SeedPath;
    settings.InMemoryWhenUnwritable = OpenedOnTheWorker;
    Result<std::unique_ptr<CloudDatabase>> cloud = OpenCloud(address, folder.Value(), settings);
    EXPECT_TRUE(cloud.Ok()) << (cloud ? "" : cloud.ErrorMessage());
    return cloud ? std::move(cloud).Value() : nullptr;
  }

  // Turns the asynchronous read into a blocking one. The callback may refer to the local promise
  // because get() does not return before the callback has set the value.
  static CloudRead ReadNow(const CloudRef& ref) {
    std::promise<CloudRead> promise;
    ref.Read([&](CloudRead read) { promise.set_value(std::move(read)); });
    return promise.get_future().get();
  }
  static CloudWrite WriteNow(const CloudRef& ref, std::string json) {
    std::promise<CloudWrite> promise;
    ref.Write(std::move(json), [&](CloudWrite write) { promise.set_value(std::move(write)); });
    return promise.get_future().get();
  }

  bool OpenedOnTheWorker = false;  // as the game opens it; a tool opens it at once
  LogCapture Log;
  testing::TempFolder Folder;
  // Built from Folder, so it has to be declared after it, as members are initialised in the order
  // of declaration.
  std::string SeedPath = Folder / "levels.json";
  std::string CloudPath = Folder / "data/cloud.json";
};

// Opened before OpenCloud returns, or on the cloud's worker before its first request.
class EmbeddedCloudOpening : public EmbeddedCloudTest, public ::testing::WithParamInterface<bool> {
 protected:
  EmbeddedCloudOpening() { OpenedOnTheWorker = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Ways, EmbeddedCloudOpening, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheWorker" : "AtOnce"; });

TEST_P(EmbeddedCloudOpening, ARequestAskedAtOnceSeesTheFile) {
  ASSERT_TRUE(DataFolder::Open(Folder / "data").Ok());
  ASSERT_TRUE(ReplaceFile(CloudPath, R"({"Message":{"Not":"x"},"n":[1,2]})").Ok());
  std::unique_ptr<CloudDatabase> cloud = Open();
  std::promise<CloudRead> read;
  cloud->Root().Child("Message").Read([&](CloudRead got) { read.set_value(std::move(got)); });
  std::promise<CloudWrite> written;
  cloud->Root().Child("n").Child("2").Write(
      "3", [&](CloudWrite got) { written.set_value(std::move(got)); });
  EXPECT_EQ(read.get_future().get().Json, R"({"Not":"x"})");
  EXPECT_FALSE(written.get_future().get().Failed);
  EXPECT_EQ(ReadWholeFile(CloudPath).Value(), R"({"Message":{"Not":"x"},"n":[1,2,3]})");
  EXPECT_EQ(ReadNow(cloud->Root().Child("levels")).Json, "null") << "a file in place is not seeded";
}

TEST_P(EmbeddedCloudOpening, FirstUseSeedsTheLevelsWithTheBundledGridsAndKeepsLaterChanges) {
  {
    std::unique_ptr<CloudDatabase> cloud = Open();
    EXPECT_EQ(ReadNow(cloud->Root().Child("levels")).Json, kSeed);
    EXPECT_TRUE(FileExists(CloudPath));
    ASSERT_FALSE(WriteNow(cloud->Root().Child("levels").Child("level").Child("1"),
                          R"({"HorizontalCareaux":9})")
                     .Failed);
  }
  std::unique_ptr<CloudDatabase> again = Open();
  EXPECT_EQ(ReadNow(again->Root().Child("levels").Child("level").Child("1")).Json,
            R"({"HorizontalCareaux":9})");
}

TEST_P(EmbeddedCloudOpening, ACorruptFileIsMovedAsideAndTheTreeStartsSeeded) {
  ASSERT_TRUE(DataFolder::Open(Folder / "data").Ok());
  ASSERT_TRUE(ReplaceFile(CloudPath, "{\"levels\":").Ok());
  std::unique_ptr<CloudDatabase> cloud = Open();
  EXPECT_EQ(ReadNow(cloud->Root().Child("levels")).Json, kSeed);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder / "data")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("cloud.json.corrupt-", 0) == 0) {
      ++aside;
      EXPECT_EQ(ReadWholeFile(Folder / ("data/" + name)).Value(), "{\"levels\":");
    }
  }
  EXPECT_EQ(aside, 1);
  bool logged = false;
  for (const LogLine& line : Log.Lines())
    logged |= line.Level == LogLevel::Error && line.Text.find("cloud.json") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_P(EmbeddedCloudOpening, AMissingSeedStartsEmptyAndSeedsOnALaterStart) {
  ASSERT_TRUE(std::remove(SeedPath.c_str()) == 0);
  {
    std::unique_ptr<CloudDatabase> cloud = Open();
    EXPECT_FALSE(ReadNow(cloud->Root().Child("levels")).Exists);
  }
  EXPECT_TRUE(Log.ContainsText("cloud database not seeded: cannot open " + SeedPath +
                               ": No such file or directory"));
  ASSERT_TRUE(ReplaceFile(SeedPath, kSeed).Ok());
  EXPECT_EQ(ReadNow(Open()->Root().Child("levels")).Json, kSeed);
}

TEST_F(EmbeddedCloudTest, AWriteThatIsNotJsonFailsAndLeavesTheFileAsItWas) {
  std::unique_ptr<CloudDatabase> cloud = Open();
  // Read after Open, so the text already holds the seeded levels and a partial or emptied file
  // would differ.
  const std::string before = ReadWholeFile(CloudPath).Value();
  EXPECT_TRUE(WriteNow(cloud->Root().Child("Message"), "{\"Not\"").Failed);
  EXPECT_EQ(ReadWholeFile(CloudPath).Value(), before);
}

TEST_F(EmbeddedCloudTest, CompletionsRunOnTheWorkerThread) {
  std::unique_ptr<CloudDatabase> cloud = Open();
  std::promise<std::thread::id> where;
  cloud->Root().Child("levels").Read(
      [&](CloudRead) { where.set_value(std::this_thread::get_id()); });
  // A caller must therefore not touch main-thread state in a completion without handing it over
  // first.
  EXPECT_NE(where.get_future().get(), std::this_thread::get_id());
}

TEST_F(EmbeddedCloudTest, DestructionFinishesEveryQueuedWrite) {
  // Atomic because the worker thread counts, and declared outside the scope because completions
  // may still run while the database is being destroyed.
  std::atomic<int> done{0};
  {
    std::unique_ptr<CloudDatabase> cloud = Open();
    // Nothing waits for these writes, so many may still be queued when the scope ends. The
    // destructor has to finish them and their callbacks.
    for (int i = 0; i < 20; ++i) {
      cloud->Root()
          .Child("n")
          .Child(std::to_string(i))
          .Write(std::to_string(i), [&](CloudWrite write) {
            if (!write.Failed) ++done;
          });
    }
  }
  EXPECT_EQ(done, 20);
  // Reopening proves that the last write reached the file and was not merely reported as done.
  EXPECT_EQ(ReadNow(Open()->Root().Child("n").Child("19")).Json, "19");
}

TEST_F(EmbeddedCloudTest, LocalPathNamesTheFile) {
  const std::string path = Folder / "elsewhere.json";
  std::unique_ptr<CloudDatabase> cloud = Open("local:" + path);
  ASSERT_FALSE(WriteNow(cloud->Root().Child("Message"), R"({"Not":"x"})").Failed);
  EXPECT_NE(ReadWholeFile(path).Value().find(R"("Message":{"Not":"x"})"), std::string::npos);
  // The default file must not appear, as the path in the address replaces it.
  EXPECT_FALSE(FileExists(CloudPath));
}

// A directory where the file should be stands for every way the file cannot be written.
TEST_F(EmbeddedCloudTest, AFileThatCannotBeWrittenFailsATool) {
  std::filesystem::create_directories(CloudPath);
  Result<DataFolder> folder = DataFolder::Open(Folder / "data");
  ASSERT_TRUE(folder.Ok());
  CloudSettings settings;
  settings.SeedGridsPath = SeedPath;
  // InMemoryWhenUnwritable is left at its default, so the failure reaches the caller instead of
  // being covered up.
  EXPECT_FALSE(OpenCloud("local", folder.Value(), settings).Ok());
}

TEST_F(EmbeddedCloudTest, AFileThatCannotBeWrittenLeavesTheGameACloudInMemory) {
  // Alerts are kept outside the database object, so those left by earlier tests are dropped before
  // this one counts its own.
  ResetStorageAlerts();
  std::filesystem::create_directories(CloudPath);
  Result<DataFolder> folder = DataFolder::Open(Folder / "data");
  ASSERT_TRUE(folder.Ok());
  CloudSettings settings;
  settings.SeedGridsPath = SeedPath;
  // With this set, an unwritable file no longer fails the open: the tree is kept in memory and is
  // still seeded.
  settings.InMemoryWhenUnwritable = true;
  Result<std::unique_ptr<CloudDatabase>> cloud = OpenCloud("local", folder.Value(), settings);
  ASSERT_TRUE(cloud.Ok()) << cloud.ErrorMessage();
  CloudRef message = cloud.Value()->Root().Child("Message");
  EXPECT_EQ(ReadNow(cloud.Value()->Root().Child("levels")).Json, kSeed);
  ASSERT_FALSE(WriteNow(message, R"({"Not":"x"})").Failed);
  EXPECT_EQ(ReadNow(message).Json, R"({"Not":"x"})");
  EXPECT_TRUE(std::filesystem::is_directory(CloudPath)) << "nothing is written in its place";

  int errors = 0;
  for (const LogLine& line : Log.Lines()) errors += line.Level == LogLevel::Error;
  // The cause is logged as an error once, not again for the write to Message.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Log.ContainsText("this run keeps the cloud database in memory"));
  // Each call takes one alert off, so the order of these two lines is the order in which the
  // alerts are handed out.
  EXPECT_EQ(TakeStorageAlert(), StorageAlert::NotSaved);  // the seed could not be written
  EXPECT_EQ(TakeStorageAlert(), StorageAlert::CloudInMemory);
}

TEST(OpenCloud, SeededWithTheBundledSeriesEveryGridIsPlayable) {
  LogCapture log;
  testing::TempFolder folder;
  Result<DataFolder> data = DataFolder::Open(folder.Path());
  ASSERT_TRUE(data.Ok());
  CloudSettings settings;
  // Uses the real asset folder of the build, so a broken bundled grid fails here.
  settings.SeedGridsPath = AssetFolder(ZR_ASSET_DIR).File(AssetFolder::kGridsFile);
  Result<std::unique_ptr<CloudDatabase>> cloud = OpenCloud("local", data.Value(), settings);
  ASSERT_TRUE(cloud.Ok()) << cloud.ErrorMessage();
  std::promise<CloudRead> promise;
  cloud.Value()->Root().Child("levels").Read(
      [&](CloudRead read) { promise.set_value(std::move(read)); });
  CloudRead read = promise.get_future().get();
  ASSERT_TRUE(read.Exists) << read.ErrorText;
  Result<Levels> levels = ReadRecord<Levels>(read.Json);
  ASSERT_TRUE(levels.Ok()) << levels.ErrorMessage();
  // Needed beside the next check, because an empty series has no grid that could be found invalid.
  EXPECT_FALSE(levels.Value().level.empty());
  EXPECT_TRUE(ValidateLevels(levels.Value()).empty());
}

TEST(OpenCloud, RefusesWhatItDoesNotKnow) {
  testing::TempFolder folder;
  Result<DataFolder> data = DataFolder::Open(folder.Path());
  ASSERT_TRUE(data.Ok());
  // The scheme is case-sensitive, "local:" needs a path after it, and a web address with a user
  // and password is refused.
  for (const char* address :
       {"", "Local", "local:", "ftp://host/", "http://user:pw@host/", "cloud.json"}) {
    EXPECT_FALSE(OpenCloud(address, data.Value(), CloudSettings{}).Ok()) << address;
  }
  EXPECT_TRUE(OpenCloud("http://127.0.0.1:9/", data.Value(), CloudSettings{})
                  .Ok());  // opening sends nothing
}

}  // namespace
}  // namespace zr
