/*
 * Runs the HTTP client of the cloud database over real connections, mostly to servers started on
 * this machine, and checks what its callbacks receive. ReadNow and WriteNow turn the callback
 * interface into blocking calls, so a test body reads from top to bottom. ServedCloud joins the
 * client to the real server and an embedded database; its tests compare what the client reports
 * with what File holds. ScriptedCloud answers with a fixed list of statuses and counts the hits,
 * which makes retries visible. The tests without a fixture cover silence, certificates, tokens
 * over plain http and the building of addresses.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "data/Levels.h"
#include "data/RecordJson.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/runtime/Log.h"
#include "platform/server/CloudServer.h"
#include "shell/AuthoringUpload.h"
#include "shell/ShellTestGrids.h"
#include "support/LocalServers.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using testing::LocalHttpServer;
using testing::SilentServer;

// Short waits between tries keep the suite fast; the retry rule is the same at any scale. The
// time limits stay generous for servers that answer (a loaded machine must not turn an answer
// into a time-out) and are small only where no answer ever comes.
CloudSettings AnsweringSettings() {
  CloudSettings settings;
  settings.FirstRetryDelaySeconds = 0.01;
  settings.MaxRetryAfterSeconds = 0.05;
  return settings;
}

CloudSettings NeverAnsweredSettings() {
  // Starts from the short retry waits and cuts both limits to 0.3 s. A read tried three times then
  // gives up after roughly a second instead of holding up the suite.
  CloudSettings settings = AnsweringSettings();
  settings.ConnectTimeoutSeconds = 0.3;
  settings.TotalTimeoutSeconds = 0.3;
  return settings;
}

std::unique_ptr<HttpCloud> OpenAt(const std::string& base,
                                  CloudSettings settings = AnsweringSettings()) {
  Result<std::unique_ptr<HttpCloud>> cloud = HttpCloud::Open(base, std::move(settings));
  // A failed open is recorded as a test failure and gives nullptr. ASSERT cannot be used here
  // because it needs a function returning void, so a caller that must not go on has to check the
  // pointer, as SetUp does.
  EXPECT_TRUE(cloud.Ok()) << (cloud ? "" : cloud.ErrorMessage());
  return cloud ? std::move(cloud).Value() : nullptr;
}

CloudRead ReadNow(const CloudRef& ref) {
  // The callback may run on another thread. get() blocks until the value is set, which keeps this
  // frame, and the promise captured by reference, alive for the callback. A request whose callback
  // never runs would hang here, so tests that drop requests call Read and Write directly.
  std::promise<CloudRead> promise;
  ref.Read([&](CloudRead read) { promise.set_value(std::move(read)); });
  return promise.get_future().get();
}

CloudWrite WriteNow(const CloudRef& ref, std::string json) {
  std::promise<CloudWrite> promise;
  ref.Write(std::move(json), [&](CloudWrite write) { promise.set_value(std::move(write)); });
  return promise.get_future().get();
}

// The embedded database served on 127.0.0.1, as zerunda-cloud serve does; the client holds
// the admin token.
class ServedCloud : public ::testing::Test {
 protected:
  static constexpr const char* kAdminToken = "admin-token-of-the-tests";
  // The steps depend on each other: the server is built on the open database, the address needs
  // the port that Start reports, and the client needs the address. A failed ASSERT in SetUp keeps
  // the test body from running with null members.
  void SetUp() override {
    Result<std::unique_ptr<CloudFile>> opened = CloudFile::Open(Folder / "cloud.json", "");
    ASSERT_TRUE(opened.Ok());
    File = std::move(opened).Value();
    Server = std::make_unique<CloudServer>(*File, Rules);
    // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
    // number actually in use comes back as the result.
    Result<int> port = Server->Start("127.0.0.1", 0);
    ASSERT_TRUE(port.Ok());
    Base = "http://127.0.0.1:" + std::to_string(port.Value());
    CloudSettings settings = AnsweringSettings();
    settings.AccessToken = kAdminToken;
    Cloud = OpenAt(Base, settings);
    ASSERT_TRUE(Cloud);
  }

  // The order of declaration matters, since members are destroyed in reverse: first the client,
  // then the server that was built on File and Rules, then those two, and last the folder that
  // holds cloud.json.
  testing::TempFolder Folder;
  std::unique_ptr<CloudFile> File;
  // Holds the same string that SetUp gives the client as its AccessToken; the two must stay equal
  // for the client to count as the admin.
  AccessRules Rules{kAdminToken, nullptr};
  std::unique_ptr<CloudServer> Server;
  std::string Base;
  std::unique_ptr<HttpCloud> Cloud;
};

TEST_F(ServedCloud, AWrittenNodeReadsBackAndAMissingOneIsNullNotAFailure) {
  CloudWrite write = WriteNow(Cloud->Root().Child("New_Data_Saved").Child("u1"),
                              R"({"CharactersSaved":["ab",""],"Points":[3,0]})");
  ASSERT_FALSE(write.Failed) << write.ErrorText;

  CloudRead read = ReadNow(Cloud->Root().Child("New_Data_Saved").Child("u1"));
  ASSERT_FALSE(read.Failed) << read.ErrorText;
  EXPECT_TRUE(read.Exists);
  // The text can be compared as it stands because it was written in the form the tree gives back:
  // keys sorted, no spaces.
  EXPECT_EQ(read.Json, R"({"CharactersSaved":["ab",""],"Points":[3,0]})");

  // A caller tells the cases apart by two flags: here Failed and Exists are both false, while a
  // read that went wrong has Failed set. Json is still valid JSON.
  CloudRead missing = ReadNow(Cloud->Root().Child("New_Data_Saved").Child("nobody"));
  EXPECT_FALSE(missing.Failed) << missing.ErrorText;
  EXPECT_FALSE(missing.Exists);
  EXPECT_EQ(missing.Json, "null");
}

TEST_F(ServedCloud, TheUploadWritesOnlyItsLevelWithoutThePhotoFields) {
  // A neighbouring level goes in first, so that an upload replacing the whole list, and not just
  // entry 12, would be noticed below.
  ASSERT_FALSE(WriteNow(Cloud->Root().Child("levels").Child("level").Child("11"), "1").Failed);
  std::promise<CloudWrite> uploaded;
  UploadLevel(*Cloud, "12", test::SmallMirvela(),
              [&](CloudWrite write) { uploaded.set_value(write); });
  CloudWrite write = uploaded.get_future().get();
  ASSERT_FALSE(write.Failed) << write.ErrorText;

  Result<std::string> tree = File->Get({});
  ASSERT_TRUE(tree.Ok());
  // Looks at the database itself, not through the client: the upload must not have created a
  // Message node either.
  EXPECT_EQ(tree.Value().find("\"Message\""), std::string::npos);
  EXPECT_EQ(File->Get({"levels", "level", "11"}).Value(), "1");
  // A plain substring search over the dump of the whole tree finds a dropped name at any depth, as
  // a key or inside a value.
  for (const char* dropped : {"Number", "PhotosNames", "Phota", "url", "photo-1"})
    EXPECT_EQ(tree.Value().find(dropped), std::string::npos) << dropped;
  Result<Level> level =
      ReadRecord<Level>(ReadNow(Cloud->Root().Child("levels").Child("level").Child("12")).Json);
  ASSERT_TRUE(level.Ok()) << level.ErrorMessage();
  // The level read back must equal the direct conversion of the same grid, so storing and parsing
  // lose nothing that the conversion keeps.
  EXPECT_EQ(level.Value(), MirvelaToLevel(test::SmallMirvela()));
}

// Every key reaches its own node, whatever characters an ID or key may carry.
class KeyOfItsOwn : public ServedCloud, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyOfItsOwn, NamesOnlyItsNode) {
  const std::string key = GetParam();
  CloudWrite write = WriteNow(Cloud->Root().Child("New_Data_Saved").Child(key), "7");
  ASSERT_FALSE(write.Failed) << write.ErrorText;
  Result<std::string> tree = File->Get({});
  ASSERT_TRUE(tree.Ok());
  // The whole database must consist of this one node. For the key %2F the client has to send
  // %252F; decoded once, that is %2F again, while a missing encoding or a second decoding would
  // turn it into a slash and show up here as another tree.
  std::string expected = R"({"New_Data_Saved":{)";
  // The key is escaped as in any JSON text, so back\slash is expected with its backslash doubled.
  AppendJsonString(expected, key);
  expected += ":7}}";
  EXPECT_EQ(tree.Value(), expected);
  EXPECT_EQ(ReadNow(Cloud->Root().Child("New_Data_Saved").Child(key)).Json, "7");
}

// Each key holds only characters that a key may carry, but many of them mean something in a URL or
// in JSON. The keys with %2e and %2F look like encoded dots and slashes, which are refused when
// written plainly; as literal text they are legal and must arrive unchanged.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOfItsOwn,
                         ::testing::Values("plain", "with space", "q?x=1&y=2", "frag%23", "%2e%2e",
                                           "%2F", "a+b", "\xd9\x86\xd9\x88\xd8\xb1", "back\\slash",
                                           "'\"<>", "~-_"));

TEST_F(ServedCloud, ABadNodeFailsBeforeAnyRequestAndChangesNothing) {
  // With one value stored first, the later comparison would also notice a bad key that ended up at
  // the root or at an existing node.
  ASSERT_FALSE(WriteNow(Cloud->Root().Child("Message"), R"({"Not":"kept"})").Failed);
  const std::string before = File->Get({}).Value();
  for (const char* key : {"a/b", "a.b", "$x", "[0]", "#", "", "tab\there"}) {
    EXPECT_TRUE(WriteNow(Cloud->Root().Child(key), "1").Failed) << key;
    EXPECT_TRUE(ReadNow(Cloud->Root().Child(key)).Failed) << key;
  }
  CloudRef deep = Cloud->Root();
  // Each Child call gives a reference one level further down. The tree takes paths of up to 31
  // keys, so 32 is the first depth that must fail.
  for (int i = 0; i < 32; ++i) deep = deep.Child("d");
  EXPECT_TRUE(WriteNow(deep, "1").Failed);
  EXPECT_EQ(File->Get({}).Value(), before);
}

TEST_F(ServedCloud, SettleWaitsForTheLastWriteBeforeTheClientGoes) {
  // At exit the write is asked and the client destroyed at once: Settle keeps it from being
  // dropped.
  for (int i = 0; i < 5; ++i)
    Cloud->Root().Child("New_Data_Saved").Child("u" + std::to_string(i)).Write("1", [](CloudWrite) {
    });
  Cloud->Settle(10.0);
  Cloud.reset();
  // u4 was asked last and is read straight from the database after the client is gone, so the
  // value can only have come from a write that really arrived.
  EXPECT_EQ(File->Get({"New_Data_Saved", "u4"}).Value(), "1");
}

TEST_F(ServedCloud, AWriteThatIsNotJsonFailsAndWritesNothing) {
  CloudWrite write = WriteNow(Cloud->Root().Child("Message"), "{not json");
  EXPECT_TRUE(write.Failed);
  // A database without any node reads as null, so this shows that no part of the bad text was
  // kept.
  EXPECT_EQ(File->Get({}).Value(), "null");
}

TEST_F(ServedCloud, SparseListsReadAsArraysWithMissingGridsInTheGaps) {
  // Grids 0 and 5 only: the tree gives the list back as an object. (The tree keeps keys sorted.)
  const std::string grid = R"({"HorizontalCareaux":1,"TypeCareaux":["QNA"],"VerticalCareaux":1})";
  ASSERT_FALSE(WriteNow(Cloud->Root().Child("levels").Child("level").Child("0"), grid).Failed);
  ASSERT_FALSE(WriteNow(Cloud->Root().Child("levels").Child("level").Child("5"), grid).Failed);
  // Two of the six places 0 to 5 are filled, which is not more than half, so the database itself
  // gives an object.
  ASSERT_EQ(File->Get({"levels", "level"}).Value().front(), '{');

  CloudRead read = ReadNow(Cloud->Root().Child("levels"));
  ASSERT_FALSE(read.Failed) << read.ErrorText;
  // The same node read through the client is a list again, with four nulls for places 1 to 4. That
  // keeps grid 5 at index 5 for the code that parses it.
  EXPECT_EQ(read.Json, R"({"level":[)" + grid + ",null,null,null,null," + grid + "]}");
  Result<Levels> levels = ReadRecord<Levels>(read.Json);
  ASSERT_TRUE(levels.Ok()) << levels.ErrorMessage();
  ASSERT_EQ(levels.Value().level.size(), 6u);
  EXPECT_EQ(levels.Value().level[5].HorizontalCareaux, 1);
  EXPECT_TRUE(levels.Value().level[3].TypeCareaux.empty());  // a missing grid

  // Asking for a gap directly gives a missing node: the nulls are filled in for the reading and
  // never stored.
  EXPECT_FALSE(ReadNow(Cloud->Root().Child("levels").Child("level").Child("3")).Exists);
}

TEST_F(ServedCloud, AFarIndexFailsTheReadInsteadOfBuildingAHugeList) {
  ASSERT_FALSE(WriteNow(Cloud->Root().Child("levels").Child("level").Child("0"), "1").Failed);
  ASSERT_FALSE(
      WriteNow(Cloud->Root().Child("levels").Child("level").Child("99999999"), "1").Failed);
  // The write of the far index succeeds; only the read is refused, because the list would need 100
  // million places for two values. The whole read fails, not just that entry.
  CloudRead read = ReadNow(Cloud->Root().Child("levels"));
  EXPECT_TRUE(read.Failed);
  EXPECT_EQ(read.Json, "null");
}

// A scripted server: each request gets the next status of the list (the last one repeats).
class ScriptedCloud : public ::testing::Test {
 protected:
  // Registers one handler for every GET path and then starts the server. The handler copies the
  // statuses and texts because it runs after Serve has returned.
  void Serve(std::vector<int> statuses, std::string body = "{\"a\":1}",
             std::string retry_after = "") {
    Server.Http.Get(".*", [this, statuses, body, retry_after](const httplib::Request& request,
                                                              httplib::Response& response) {
      int hit = Server.Hits++;
      {
        // The handler runs on a thread of the server while the test reads the list from its own,
        // so both sides take the lock.
        std::lock_guard lock(Mutex);
        Authorizations.push_back(request.get_header_value("Authorization"));
      }
      // The index stops at the last entry: {503, 500, 200} answers hits 0, 1 and 2 in turn and
      // gives 200 from then on. The list must hold at least one status, as size() - 1 would wrap
      // round otherwise.
      response.status = statuses[std::min<size_t>(hit, statuses.size() - 1)];
      if (!retry_after.empty()) response.set_header("Retry-After", retry_after);
      response.set_content(response.status == 200 ? body : R"({"error":"busy"})",
                           "application/json");
    });
    Server.Start();
  }

  LocalHttpServer Server;
  std::mutex Mutex;
  std::vector<std::string> Authorizations;
};

// Hits is the number of requests the server must have seen in total, the first one included. Name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct RetryCase {
  const char* Name;
  std::vector<int> Statuses;
  bool Failed;
  int Hits;
};

class ReadRetry : public ScriptedCloud, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(ReadRetry, TransientFailuresAreTriedThreeTimesOthersOnce) {
  Serve(GetParam().Statuses);
  std::unique_ptr<HttpCloud> cloud = OpenAt(Server.Url(""));
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  EXPECT_EQ(read.Failed, GetParam().Failed) << read.ErrorText;
  // The body sent with a 200 is a real value here, so a read that succeeds must also find a node.
  EXPECT_EQ(read.Exists, !GetParam().Failed);
  EXPECT_EQ(Server.Hits, GetParam().Hits);
}

// Of these statuses 408, 429, 500 and 503 lead to another try, while 400, 403 and 404 end the read
// at once. UnavailableThenOk succeeds on the third and last try; AlwaysUnavailable repeats 503 and
// fails after the same three. A 404 is a failure, not a missing node.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ReadRetry,
    ::testing::Values(RetryCase{"OkAtOnce", {200}, false, 1},
                      RetryCase{"UnavailableThenOk", {503, 500, 200}, false, 3},
                      RetryCase{"TimeoutStatusThenOk", {408, 200}, false, 2},
                      RetryCase{"TooManyThenOk", {429, 200}, false, 2},
                      RetryCase{"AlwaysUnavailable", {503}, true, 3},
                      RetryCase{"Forbidden", {403}, true, 1}, RetryCase{"NotFound", {404}, true, 1},
                      RetryCase{"BadRequest", {400}, true, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScriptedCloud, RetryAfterIsHonoured) {
  // The 429 carries a Retry-After of 0 seconds; the second request must still follow and take the
  // 200.
  Serve({429, 200}, "{\"a\":1}", "0");
  std::unique_ptr<HttpCloud> cloud = OpenAt(Server.Url(""));
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  EXPECT_FALSE(read.Failed) << read.ErrorText;
  EXPECT_EQ(Server.Hits, 2);
}

TEST_F(ScriptedCloud, AnAnswerThatIsNotJsonIsAFailedReadNotAMissingNode) {
  Serve({200}, "<html>sign in</html>");
  std::unique_ptr<HttpCloud> cloud = OpenAt(Server.Url(""));
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  // Status 200 alone is not enough: the body has to parse. Exists is false as for a missing node,
  // so callers must look at Failed first.
  EXPECT_TRUE(read.Failed);
  EXPECT_FALSE(read.Exists);
}

TEST_F(ScriptedCloud, AListWithNullGapsAsTheHostedServiceSendsItReads) {
  Serve({200}, R"({"level":[{"HorizontalCareaux":2},null,{"HorizontalCareaux":3}]})");
  std::unique_ptr<HttpCloud> cloud = OpenAt(Server.Url(""));
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  ASSERT_FALSE(read.Failed) << read.ErrorText;
  Result<Levels> levels = ReadRecord<Levels>(read.Json);
  ASSERT_TRUE(levels.Ok()) << levels.ErrorMessage();
  // The null keeps its place, so the third grid stays at index 2 instead of moving up.
  ASSERT_EQ(levels.Value().level.size(), 3u);
  EXPECT_EQ(levels.Value().level[2].HorizontalCareaux, 3);
}

// Allowed tells whether Open must succeed for Base when a token is set.
struct TokenTransport {
  const char* Base;
  bool Allowed;
};

class TokenOverPlainHttp : public ::testing::TestWithParam<TokenTransport> {};

// A token crosses the network only encrypted: plain http is for this machine alone. The refusal
// comes when the cloud is opened, before any request.
TEST_P(TokenOverPlainHttp, OnlyToThisMachine) {
  CloudSettings settings;
  settings.AccessToken = "s3cret-token";
  Result<std::unique_ptr<HttpCloud>> cloud = HttpCloud::Open(GetParam().Base, settings);
  EXPECT_EQ(cloud.Ok(), GetParam().Allowed) << GetParam().Base;
  // The message has to name the way out and must not repeat the token. The search uses only the
  // token's first part, so a shortened token would be caught too.
  if (!cloud) {
    EXPECT_NE(cloud.ErrorMessage().find("use https://"), std::string::npos) << cloud.ErrorMessage();
    EXPECT_EQ(cloud.ErrorMessage().find("s3cret"), std::string::npos);
  }
  // Without a token any address opens.
  EXPECT_TRUE(HttpCloud::Open(GetParam().Base, CloudSettings{}).Ok());
}

// The whole 127 block counts as this machine, while 128 lies just outside it. A host that merely
// begins with localhost is another machine, so a prefix test would not do. With https the host
// does not matter.
INSTANTIATE_TEST_SUITE_P(Addresses, TokenOverPlainHttp,
                         ::testing::Values(TokenTransport{"http://127.0.0.1:8080", true},
                                           TokenTransport{"http://127.3.4.5/db", true},
                                           TokenTransport{"http://localhost:9000", true},
                                           TokenTransport{"http://[::1]:8080", true},
                                           TokenTransport{"https://cloud.example.invalid", true},
                                           TokenTransport{"https://10.0.0.8:443", true},
                                           TokenTransport{"http://cloud.example.invalid", false},
                                           TokenTransport{"http://10.0.0.8:8080", false},
                                           TokenTransport{"http://128.0.0.1", false},
                                           TokenTransport{"http://localhost.example.invalid",
                                                          false},
                                           TokenTransport{"http://[::2]:8080", false}));

// The player signs in after the cloud was opened: their token must not leave by plain http
// either. It is never even asked for; the read goes without it (and fails: nobody is there).
TEST(HttpCloud, APlayersTokenIsNeverAskedForOverPlainHttpToAnotherMachine) {
  struct CountingTokens : BearerTokenSource {
    std::string BearerToken(bool) override {
      ++Asked;
      return "player-token";
    }
    // Atomic because the client may ask for a token on a thread other than the test's.
    std::atomic<int> Asked = 0;
  };
  auto tokens = std::make_shared<CountingTokens>();
  CloudSettings settings;
  settings.Tokens = tokens;
  settings.ConnectTimeoutSeconds = 0.2;
  settings.TotalTimeoutSeconds = 0.3;
  settings.ReadTries = 1;
  // Opening succeeds although the address is plain http to another machine: there is no fixed
  // token, only a source that might give one later. The check therefore has to be made again for
  // each request.
  Result<std::unique_ptr<HttpCloud>> cloud = HttpCloud::Open("http://10.255.255.1:9", settings);
  ASSERT_TRUE(cloud.Ok()) << cloud.ErrorMessage();
  std::promise<CloudRead> done;
  cloud.Value()->Root().Child("New_Data_Saved").Child("u1").Read([&](CloudRead read) {
    done.set_value(std::move(read));
  });
  EXPECT_TRUE(done.get_future().get().Failed);
  // The count is read after the callback has run, when the single try is over.
  EXPECT_EQ(tokens->Asked, 0);
}

TEST_F(ScriptedCloud, TheTokenGoesWithEveryRequestAndNeverIntoTheLog) {
  // The capture starts before the client exists, so lines logged while opening are searched as
  // well.
  LogCapture log;
  Serve({503});
  CloudSettings settings = AnsweringSettings();
  settings.AccessToken = "s3cret-token";
  std::unique_ptr<HttpCloud> cloud = OpenAt(Server.Url(""), settings);
  CloudRead read = ReadNow(cloud->Root().Child("New_Data_Saved").Child("u1"));
  EXPECT_TRUE(read.Failed);
  EXPECT_EQ(read.ErrorText.find("s3cret"), std::string::npos);
  {
    std::lock_guard lock(Mutex);
    // A steady 503 uses up all three tries, which shows that retries carry the token just like the
    // first request.
    ASSERT_EQ(Authorizations.size(), 3u);
    for (const std::string& header : Authorizations) EXPECT_EQ(header, "Bearer s3cret-token");
  }
  for (const LogLine& line : log.Lines())
    EXPECT_EQ(line.Text.find("s3cret"), std::string::npos) << line.Text;
}

TEST(HttpCloud, AServerThatNeverAnswersFailsTheReadAfterThreeTries) {
  SilentServer server;
  std::unique_ptr<HttpCloud> cloud = OpenAt(server.Url(""), NeverAnsweredSettings());
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  EXPECT_TRUE(read.Failed);
  EXPECT_NE(read.ErrorText.find("timed out"), std::string::npos) << read.ErrorText;
  CloudWrite write = WriteNow(cloud->Root().Child("Message"), R"({"Not":"x"})");
  EXPECT_TRUE(write.Failed);
}

TEST(HttpCloud, AConnectionThatIsNeverSetUpRunsIntoTheConnectLimit) {
  SilentServer server(/*fill_backlog=*/true);
  CloudSettings settings = NeverAnsweredSettings();
  settings.ConnectTimeoutSeconds = 0.2;
  // The total limit is far above the connect limit, so a read that ends soon can only have hit the
  // latter. One try keeps the test short.
  settings.TotalTimeoutSeconds = 20;
  settings.ReadTries = 1;
  std::unique_ptr<HttpCloud> cloud = OpenAt(server.Url(""), settings);
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  EXPECT_TRUE(read.Failed);
  // Leaves out the first letter so that both Connect and connect match.
  EXPECT_NE(read.ErrorText.find("onnect"), std::string::npos) << read.ErrorText;
}

TEST(HttpCloud, DestroyingItDropsPendingRequestsUnanswered) {
  SilentServer server;
  // These settings keep the longer time limits, so no time-out can answer the requests before the
  // client is destroyed.
  CloudSettings settings = AnsweringSettings();
  std::atomic<int> answered{0};
  {
    // The client lives only in this block, while the counter outlives it and could still count a
    // callback made during destruction.
    std::unique_ptr<HttpCloud> cloud = OpenAt(server.Url(""), settings);
    cloud->Root().Child("levels").Read([&](CloudRead) { ++answered; });
    cloud->Root().Child("Message").Write("1", [&](CloudWrite) { ++answered; });
  }
  EXPECT_EQ(answered, 0);
}

TEST(HttpCloud, AServerWhoseCertificateIsNotTrustedIsNeverAsked) {
  testing::UntrustedHttpsServer server;
  std::unique_ptr<HttpCloud> cloud = OpenAt(server.Url(""));
  CloudRead read = ReadNow(cloud->Root().Child("levels"));
  EXPECT_TRUE(read.Failed);
  EXPECT_NE(read.ErrorText.find("certificate"), std::string::npos) << read.ErrorText;
  EXPECT_TRUE(WriteNow(cloud->Root().Child("Message"), "1").Failed);
  // The certificate is checked in the TLS handshake, before any HTTP request is sent, so neither
  // the read nor the write reaches the handler.
  EXPECT_EQ(server.Hits, 0);
}

TEST(HttpCloud, NodeAddressesEncodeEveryKey) {
  std::unique_ptr<HttpCloud> cloud = OpenAt("https://db.example.invalid/base/");
  // The slash at the end of the base is not doubled, and the root node is a bare .json. NodeUrl
  // only builds text, so the host need not exist.
  EXPECT_EQ(cloud->NodeUrl({}), "https://db.example.invalid/base/.json");
  EXPECT_EQ(cloud->NodeUrl({"levels", "level", "12"}),
            "https://db.example.invalid/base/levels/level/12.json");
  EXPECT_EQ(cloud->NodeUrl({"a b", "x?y&z", "%"}),
            "https://db.example.invalid/base/a%20b/x%3Fy%26z/%25.json");
}

TEST(HttpCloud, RefusesBaseAddressesItCannotUseSafely) {
  // Node paths are appended to the base, so a query or fragment in it would swallow them. The
  // others have a wrong scheme, no host, a name and password in the address, or no scheme.
  for (const char* base : {"ftp://host/", "http://", "http://user:pw@host/", "https://host/?auth=x",
                           "https://host/#f", "host/db"}) {
    EXPECT_FALSE(HttpCloud::Open(base, AnsweringSettings()).Ok()) << base;
  }
}

}  // namespace
}  // namespace zr
