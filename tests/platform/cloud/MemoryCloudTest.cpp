/*
 * Checks the cloud that keeps its tree in memory, with its three ways of delivering answers. By
 * default the callback has run when Read or Write returns, so most tests look at the result at
 * once. Worker delivers on another thread until WaitIdle, and Held keeps requests back until
 * RunHeld. Seed and Peek reach the tree directly and do not appear in the lists of requests that
 * Reads and Writes return.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

#include "testing/MemoryCloud.h"

namespace zr {
namespace {

TEST(MemoryCloud, MissingNodeIsNotAFailure) {
  MemoryCloud cloud;
  std::optional<CloudRead> read;
  cloud.Root().Child("New_Data_Saved").Child("u1").Read([&](CloudRead r) { read = r; });
  // The optional is filled only by the callback, so this also proves that it ran before Read
  // returned.
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->Failed);
  EXPECT_FALSE(read->Exists);
  EXPECT_EQ(read->Json, "null");
  EXPECT_EQ(cloud.Reads(), std::vector<std::string>{"New_Data_Saved/u1"});
}

TEST(MemoryCloud, ReadsWhatIsThere) {
  MemoryCloud cloud;
  ASSERT_TRUE(cloud.Seed({"New_Data_Saved", "u1"}, R"({"CharactersSaved":["a"],"Points":[1]})"));
  std::optional<CloudRead> read;
  cloud.Root().Child("New_Data_Saved").Child("u1").Read([&](CloudRead r) { read = r; });
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->Failed);
  EXPECT_TRUE(read->Exists);
  EXPECT_EQ(read->Json, R"({"CharactersSaved":["a"],"Points":[1]})");
}

TEST(MemoryCloud, AFailedReadIsNotAMissingNode) {
  MemoryCloud cloud;
  ASSERT_TRUE(cloud.Seed({"levels"}, R"({"level":[1]})"));
  cloud.FailReads("network down");
  std::optional<CloudRead> read;
  cloud.Root().Child("levels").Read([&](CloudRead r) { read = r; });
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Failed);
  EXPECT_EQ(read->ErrorText, "network down");
  EXPECT_FALSE(read->Exists);

  // The second call ends the failure, and the seeded value is found again: the failed read did not
  // harm it.
  cloud.FailReads("");
  cloud.Root().Child("levels").Read([&](CloudRead r) { read = r; });
  EXPECT_FALSE(read->Failed);
  EXPECT_TRUE(read->Exists);
}

TEST(MemoryCloud, WritesAreAppliedAndRecorded) {
  MemoryCloud cloud;
  std::optional<CloudWrite> write;
  cloud.Root().Child("levels").Child("level").Child("4").Write(R"({"Answers":["x"]})",
                                                               [&](CloudWrite w) { write = w; });
  ASSERT_TRUE(write);
  EXPECT_FALSE(write->Failed);
  // A write may come without a callback; it is applied and recorded all the same.
  cloud.Root().Child("Message").Write(R"({"Not":"hi"})", nullptr);
  EXPECT_EQ(cloud.Peek({"levels", "level", "4", "Answers"}), R"(["x"])");
  EXPECT_EQ(cloud.Peek({"Message"}), R"({"Not":"hi"})");
  // The record keeps the order of the requests, with each path joined by slashes and the text as
  // it was passed.
  std::vector<MemoryCloud::SeenWrite> expected = {{"levels/level/4", R"({"Answers":["x"]})"},
                                                  {"Message", R"({"Not":"hi"})"}};
  EXPECT_EQ(cloud.Writes(), expected);
}

TEST(MemoryCloud, FailedWritesChangeNothing) {
  MemoryCloud cloud;
  ASSERT_TRUE(cloud.Seed({"Message"}, R"({"Not":"old"})"));
  std::vector<CloudWrite> results;
  auto keep = [&](CloudWrite w) { results.push_back(w); };
  cloud.FailWrites("permission denied");
  cloud.Root().Child("Message").Write(R"({"Not":"new"})", keep);
  // The two writes fail for different reasons: the first by order of the test, the second because
  // its text is cut off.
  cloud.FailWrites("");
  cloud.Root().Child("Message").Write(R"({"Not":)", keep);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].Failed);
  EXPECT_EQ(results[0].ErrorText, "permission denied");
  EXPECT_TRUE(results[1].Failed);
  EXPECT_NE(results[1].ErrorText.find("not JSON"), std::string::npos);
  EXPECT_EQ(cloud.Peek({}), R"({"Message":{"Not":"old"}})");
}

// A user ID with path characters must fail, not read or write some other node.
class MemoryCloudBadKey : public ::testing::TestWithParam<std::string> {};

TEST_P(MemoryCloudBadKey, FailsWithoutReachingTheDatabase) {
  MemoryCloud cloud;
  ASSERT_TRUE(cloud.Seed({"levels"}, "1"));
  CloudRef ref = cloud.Root().Child("New_Data_Saved").Child(GetParam());
  std::optional<CloudWrite> write;
  ref.Write(R"({"Points":[9]})", [&](CloudWrite w) { write = w; });
  std::optional<CloudRead> read;
  ref.Read([&](CloudRead r) { read = r; });
  ASSERT_TRUE(write && read);
  EXPECT_TRUE(write->Failed);
  EXPECT_FALSE(write->ErrorText.empty());
  EXPECT_TRUE(read->Failed);
  EXPECT_FALSE(read->Exists);
  EXPECT_EQ(cloud.Peek({}), R"({"levels":1})");
  // A bad key is stopped before the request is recorded, so both lists stay empty; the seeded node
  // is not in them.
  EXPECT_TRUE(cloud.Writes().empty());
  EXPECT_TRUE(cloud.Reads().empty());
}

// The last key consists of ordinary letters and is refused for its length alone.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryCloudBadKey,
                         ::testing::Values("", "../levels", "a/b", "u.1", "u$", "[0]", "#", "\n",
                                           std::string(769, 'u')));

TEST(MemoryCloud, WorkerDeliversOnAnotherThreadInOrder) {
  MemoryCloud cloud(MemoryCloud::Delivery::Worker);
  std::promise<std::thread::id> completed_on;
  std::vector<std::string> order;  // touched only by the worker until WaitIdle returns
  cloud.Root().Child("a").Write("1", [&](CloudWrite w) {
    order.push_back(w.Failed ? "write failed" : "written");
    completed_on.set_value(std::this_thread::get_id());
  });
  cloud.Root().Child("a").Read([&](CloudRead r) { order.push_back(r.Json); });
  // get() waits for the write's callback, which reports the thread it ran on.
  EXPECT_NE(completed_on.get_future().get(), std::this_thread::get_id());
  // The future covers only the write. The read may still be under way, so the list must not be
  // looked at before this returns.
  cloud.WaitIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"written", "1"}));
}

TEST(MemoryCloud, HeldRequestsWaitForTheTest) {
  MemoryCloud cloud(MemoryCloud::Delivery::Held);
  std::optional<CloudRead> read;
  std::optional<CloudRead> chained;
  cloud.Root().Child("a").Write("2", nullptr);
  cloud.Root().Child("a").Read([&](CloudRead r) {
    read = r;
    // Asks for another read from inside a callback, while RunHeld is still working through the
    // queue.
    cloud.Root().Child("b").Read([&](CloudRead again) { chained = again; });
  });
  EXPECT_FALSE(read);
  EXPECT_EQ(cloud.Peek({"a"}), "null");
  // Three requests ran: the write, the read, and the read that was added during the run. RunHeld
  // therefore goes on until nothing is left.
  EXPECT_EQ(cloud.RunHeld(), 3u);
  ASSERT_TRUE(read && chained);
  EXPECT_EQ(read->Json, "2");
  EXPECT_FALSE(chained->Exists);
}

}  // namespace
}  // namespace zr
