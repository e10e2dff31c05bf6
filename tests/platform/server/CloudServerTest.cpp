#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/runtime/Log.h"
#include "platform/server/CloudServer.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

// The protocol as the admin sees it, spoken to the server on 127.0.0.1.
class CloudServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<CloudFile>> opened = CloudFile::Open(Path, "");
    ASSERT_TRUE(opened.Ok());
    File = std::move(opened).Value();
    Server = std::make_unique<CloudServer>(*File, Rules);
    Result<int> port = Server->Start("127.0.0.1", 0);
    ASSERT_TRUE(port.Ok());
    Client = std::make_unique<httplib::Client>("127.0.0.1", port.Value());
    Client->set_default_headers({{"Authorization", "Bearer admin-token-of-the-tests"}});
  }

  // Status and body of one request.
  std::pair<int, std::string> Send(const std::string& method, const std::string& target,
                                   const std::string& body = "") {
    httplib::Result result =
        method == "GET"     ? Client->Get(target.c_str())
        : method == "PUT"   ? Client->Put(target.c_str(), body, "application/json")
        : method == "PATCH" ? Client->Patch(target.c_str(), body, "application/json")
        : method == "POST"  ? Client->Post(target.c_str(), body, "application/json")
                            : Client->Delete(target.c_str());
    if (!result) return {0, ""};
    return {result->status, result->body};
  }
  std::string OnDisk() { return ReadWholeFile(Path).Value(); }

  LogCapture Log;
  testing::TempFolder Folder;
  std::string Path = Folder / "cloud.json";
  std::unique_ptr<CloudFile> File;
  AccessRules Rules{"admin-token-of-the-tests", nullptr};
  std::unique_ptr<CloudServer> Server;
  std::unique_ptr<httplib::Client> Client;
};

TEST_F(CloudServerTest, PutGetPatchDeleteFollowTheTreeRules) {
  using Answer = std::pair<int, std::string>;
  EXPECT_EQ(Send("GET", "/levels.json"), Answer(200, "null"));
  EXPECT_EQ(Send("PUT", "/levels.json", R"({"level":[{"a":1},{"a":2},{"a":3}]})"),
            Answer(200, R"({"level":[{"a":1},{"a":2},{"a":3}]})"));
  EXPECT_EQ(Send("GET", "/levels/level/1.json"), Answer(200, R"({"a":2})"));
  EXPECT_EQ(Send("PATCH", "/levels/level/1.json", R"({"b":3,"a":null})"),
            Answer(200, R"({"b":3})"));
  EXPECT_EQ(Send("PUT", "/levels/level/0.json", "null"), Answer(200, "null"));
  EXPECT_EQ(Send("GET", "/levels/level.json"),
            Answer(200, R"([null,{"b":3},{"a":3}])"));  // 2 of 3: a list
  EXPECT_EQ(Send("DELETE", "/levels/level/2.json"), Answer(200, "null"));
  EXPECT_EQ(Send("GET", "/levels/level.json"),
            Answer(200, R"({"1":{"b":3}})"));  // 1 of 2: an object
  EXPECT_EQ(Send("DELETE", "/levels.json"), Answer(200, "null"));
  EXPECT_EQ(Send("GET", "/.json?print=pretty"), Answer(200, "null"));

  // A PUT answers with the body as sent; what is stored follows the tree rules.
  EXPECT_EQ(Send("PUT", "/m.json", R"({"b": 1, "a": [2, null]})"),
            Answer(200, R"({"b": 1, "a": [2, null]})"));
  EXPECT_EQ(Send("GET", "/m.json"), Answer(200, R"({"a":[2],"b":1})"));
}

TEST_F(CloudServerTest, EveryChangeIsInTheFileAtOnceAndSurvivesARestart) {
  ASSERT_EQ(Send("PUT", "/Message.json", R"({"Not":"hello"})").first, 200);
  EXPECT_EQ(OnDisk(), R"({"Message":{"Not":"hello"}})");
  Server.reset();
  Result<std::unique_ptr<CloudFile>> reopened = CloudFile::Open(Path, "");
  ASSERT_TRUE(reopened.Ok());
  EXPECT_EQ(reopened.Value()->Get({"Message", "Not"}).Value(), R"("hello")");
}

struct Refused {
  const char* Name;
  const char* Method;
  const char* Target;
  const char* Body;
};

class RefusedRequest : public CloudServerTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedRequest, Gets400AndChangesNothing) {
  ASSERT_EQ(Send("PUT", "/Message.json", R"({"Not":"kept"})").first, 200);
  const std::string before = OnDisk();
  auto [status, body] = Send(GetParam().Method, GetParam().Target, GetParam().Body);
  EXPECT_EQ(status, 400);
  EXPECT_EQ(body.rfind(R"({"error":)", 0), 0u) << body;
  EXPECT_EQ(OnDisk(), before);
  EXPECT_EQ(File->Get({}).Value(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedRequest,
    ::testing::Values(
        Refused{"BodyNotJson", "PUT", "/Message.json", "{\"Not\":"},
        Refused{"BodyEmpty", "PUT", "/Message.json", ""},
        Refused{"BodyKeyWithDot", "PUT", "/Message.json", R"({"a.b":1})"},
        Refused{"PatchNotAnObject", "PATCH", "/Message.json", "[1]"},
        Refused{"EncodedSlashInKey", "PUT", "/a%2Fb.json", "1"},
        Refused{"DollarKey", "PUT", "/%24x.json", "1"},
        Refused{"EmptyKey", "PUT", "/a//b.json", "1"},
        Refused{"BadEncoding", "PUT", "/a%zz.json", "1"},
        Refused{"LineBreakInKey", "PUT", "/a%0Ab.json", "1"},
        Refused{"ReturnInKey", "PATCH", "/a%0D.json", R"({"b":1})"},
        Refused{"ReadOfALineBreakKey", "GET", "/levels%0A.json", ""},
        Refused{"NoJsonSuffix", "PUT", "/Message", "1"},
        Refused{"TooDeep", "PUT",
                "/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a.json", "1"},
        Refused{"ValueTooDeep", "PUT",
                "/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a.json",
                R"({"b":{"c":1}})"},
        Refused{"ReadOfABadKey", "GET", "/a%5B0%5D.json", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CloudServerTest, PostIsNotPartOfTheProtocol) {
  EXPECT_EQ(Send("POST", "/Message.json", "1").first, 405);
  EXPECT_EQ(File->Get({}).Value(), "null");
}

TEST(CloudPathOfTarget, DecodesEachSegmentOnItsOwn) {
  EXPECT_EQ(CloudPathOfTarget("/.json").Value(), CloudPath{});
  EXPECT_EQ(CloudPathOfTarget("/levels/level/12.json?auth=x").Value(),
            (CloudPath{"levels", "level", "12"}));
  EXPECT_EQ(CloudPathOfTarget("/a%20b/%25.json").Value(), (CloudPath{"a b", "%"}));
  EXPECT_FALSE(CloudPathOfTarget("/a%2Fb.json").Ok());
  EXPECT_FALSE(CloudPathOfTarget("levels.json").Ok());
  EXPECT_FALSE(CloudPathOfTarget("/a%2.json").Ok());
}

TEST(CloudServer, StopsWhenAskedBeforeItServes) {
  testing::TempFolder folder;
  Result<std::unique_ptr<CloudFile>> file = CloudFile::Open(folder / "cloud.json", "");
  ASSERT_TRUE(file.Ok());
  AccessRules rules("admin-token-of-the-tests", nullptr);
  CloudServer server(*file.Value(), rules);
  ASSERT_TRUE(server.Bind("127.0.0.1", 0).Ok());
  server.Stop();
  server.Serve();  // returns at once
}

}  // namespace
}  // namespace zr
