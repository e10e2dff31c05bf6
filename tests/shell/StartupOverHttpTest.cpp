// The loader, the new-grids download and the authoring upload against the cloud server
// (the code of zerunda-cloud serve) on 127.0.0.1, through the game's HTTP cloud client.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "data/RecordJson.h"
#include "platform/cloud/CloudFile.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/server/CloudServer.h"
#include "shell/CloudReads.h"
#include "shell/LoadNew.h"
#include "shell/LoaderFixture.h"
#include "shell/Uploader.h"

namespace zr {
namespace {

using test::SomeGrids;
using test::SomeGridsJson;

CloudSettings QuickSettings() {
  CloudSettings settings;
  settings.ConnectTimeoutSeconds = 5.0;
  settings.TotalTimeoutSeconds = 10.0;
  settings.ReadTries = 1;
  settings.AccessToken = "admin-token-of-the-tests";  // the upload writes levels
  return settings;
}

class StartupOverHttp : public test::LoaderTest {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<CloudFile>> file = CloudFile::Open(CloudFolder / "cloud.json", "");
    ASSERT_TRUE(file) << file.ErrorMessage();
    Tree = std::move(file).Value();
    Server = std::make_unique<CloudServer>(*Tree, Rules);
    Result<int> port = Server->Start("127.0.0.1", 0);
    ASSERT_TRUE(port) << port.ErrorMessage();
    Connect("http://127.0.0.1:" + std::to_string(port.Value()));
  }
  void TearDown() override {
    Http.reset();
    if (Server) Server->Stop();
  }
  void Connect(const std::string& base) {
    Result<std::unique_ptr<HttpCloud>> http = HttpCloud::Open(base, QuickSettings());
    ASSERT_TRUE(http) << http.ErrorMessage();
    Http = std::move(http).Value();
    Engine.services().Cloud = Http.get();
  }
  void Seed(const CloudPath& path, const std::string& json) {
    ASSERT_TRUE(Tree->Set(path, json).Ok());
  }

  bool HeldReachGame() {
    return HeldFramesUntil([this] { return ActiveScene() == "Game"; });
  }

  zr::testing::TempFolder CloudFolder;
  std::unique_ptr<CloudFile> Tree;
  AccessRules Rules{"admin-token-of-the-tests", nullptr};
  std::unique_ptr<CloudServer> Server;
  std::unique_ptr<HttpCloud> Http;
};

TEST_F(StartupOverHttp, FirstStartTakesTheGridsFromTheServer) {
  Seed({"levels"}, SomeGridsJson(3));
  StartPersistent();
  State().Passe();
  ASSERT_TRUE(HeldReachGame());
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_EQ(ReadRecord<Levels>(ReadFile(kGridsFileName)).Value(), SomeGrids(3));
  EXPECT_EQ(ReadFile(kProgressFileName), test::kBuiltInProgress);
  EXPECT_EQ(State().OldLastMirvela, 2);
  EXPECT_EQ(State().NewLastMirvela, 2);
}

TEST_F(StartupOverHttp, SignedInPlayerGetsTheirProgressAndTheNewGridIsSeen) {
  Seed({"levels"}, SomeGridsJson(4));
  Seed({"New_Data_Saved", "player-1"}, test::kCloudProgress);
  SaveFile(kGridsFileName, SomeGridsJson(3));
  StartPersistent();
  State().UserID = "player-1";
  State().Play();
  ASSERT_TRUE(HeldReachGame());
  EXPECT_EQ(ReadRecord<DataSaver>(ReadFile(kProgressFileName)).Value(),
            ReadRecord<DataSaver>(test::kCloudProgress).Value());
  EXPECT_EQ(State().OldLastMirvela, 2);
  EXPECT_EQ(State().NewLastMirvela, 3);
}

TEST_F(StartupOverHttp, AGridsNodeThatIsNoGridsRecordStopsWithRetry) {
  Seed({"levels"}, R"({"level":[{"HorizontalCareaux":"two","VerticalCareaux":2}]})");
  StartPersistent();
  State().Passe();
  ASSERT_TRUE(HeldFramesUntil([this] { return Loader->Stopped(); }));
  EXPECT_EQ(InfoText(), "Error To Loading!!!");
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_FALSE(HasFile(kGridsFileName));

  Seed({"levels"}, SomeGridsJson(2));
  Loader->Retry();
  ASSERT_TRUE(HeldReachGame());
  EXPECT_EQ(State().levels, SomeGrids(2));
}

// Listens, so the connection is made, but never reads a request nor answers.
class SilentServer {
 public:
  SilentServer() : Socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (Socket < 0 || ::bind(Socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(Socket, 4) != 0 ||
        ::getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    Port = ntohs(address.sin_port);
  }
  ~SilentServer() {
    if (Socket >= 0) ::close(Socket);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(Port); }
  int Socket;
  int Port = 0;
};

TEST_F(StartupOverHttp, AServerThatNeverAnswersFailsTheReadAtTheClientsLimit) {
  SilentServer silent;
  ASSERT_NE(silent.Port, 0);
  CloudSettings impatient = QuickSettings();
  impatient.TotalTimeoutSeconds = 0.3;
  Result<std::unique_ptr<HttpCloud>> http = HttpCloud::Open(silent.Base(), impatient);
  ASSERT_TRUE(http);
  Http = std::move(http).Value();
  Engine.services().Cloud = Http.get();

  StartPersistent();
  State().Passe();
  ASSERT_TRUE(HeldFramesUntil([this] { return Loader->Stopped(); }));
  EXPECT_EQ(InfoText(), "Error To Loading!!!");
  EXPECT_TRUE(Retry->ActiveSelf());
  EXPECT_TRUE(State().levels.level.empty());
}

TEST_F(StartupOverHttp, AServerThatNeverAnswersEndsAtTheGamesLimitAtLast) {
  SilentServer silent;
  ASSERT_NE(silent.Port, 0);
  Connect(silent.Base());

  StartPersistent();
  State().Passe();
  RunFor(kCloudReadTimeLimit + 1.0);
  EXPECT_TRUE(Loader->Stopped());
  EXPECT_EQ(InfoText(), "Error To Loading!!!");
  EXPECT_TRUE(Log.ContainsText("the read timed out"));
  Http.reset();  // aborts the request under way
}

// The game's own limit only catches a backend that never completes: it outlasts every try the
// client makes with the game's settings, the longest waits between them included.
TEST(CloudReadTimeLimit, OutlastsEveryTryOfTheHttpClient) {
  CloudSettings game;
  double longest_wait =
      std::max(game.MaxRetryAfterSeconds, game.FirstRetryDelaySeconds * (1 << game.ReadTries));
  double worst = game.ReadTries * game.TotalTimeoutSeconds + (game.ReadTries - 1) * longest_wait;
  EXPECT_LT(worst, kCloudReadTimeLimit);
}

class GameOverHttp : public StartupOverHttp {
 protected:
  void StartGame() {
    StartScene("Game", [this](Scene& scene) {
      Persistent& state = scene.CreateObject("Persistent").AddComponent<Persistent>();
      state.mirvelaToUpload = "3";
      GameObject& button = scene.CreateObject("LoadNewButton");
      Download = &button.AddComponent<LoadNew>();
      Download->button = &button.AddComponent<Button>();
      Download->info = &button.CreateChild("Caption").AddComponent<Text>();
      Upload = &scene.CreateObject("Uploader").AddComponent<Uploader>();
      Upload->AuthoringFile = Folder / "grid.json";
    });
    Frame();
    State().levels = SomeGrids(3);
    State().OldLastMirvela = 2;
    State().NewLastMirvela = 3;
  }
  LoadNew* Download = nullptr;
  Uploader* Upload = nullptr;
};

TEST_F(GameOverHttp, DownloadsTheNewGrids) {
  Seed({"levels"}, SomeGridsJson(4));
  StartGame();
  Download->LoadJson();
  ASSERT_TRUE(HeldFramesUntil([&] { return !Download->gameObject().ActiveSelf(); }));
  EXPECT_EQ(State().levels, SomeGrids(4));
  EXPECT_EQ(ReadRecord<Levels>(ReadFile(kGridsFileName)).Value(), SomeGrids(4));
  EXPECT_EQ(State().OldLastMirvela, 3);
}

TEST_F(GameOverHttp, AnEmptyNodeIsAFailedDownload) {
  StartGame();
  Download->LoadJson();
  ASSERT_TRUE(HeldFramesUntil([&] { return Log.Contains(LogLevel::Info, "not successfuly"); }));
  EXPECT_EQ(State().levels, SomeGrids(3));
  EXPECT_FALSE(HasFile(kGridsFileName));
}

TEST_F(GameOverHttp, UploadWritesOnlyTheLevelWithoutPhotoFields) {
  Seed({"levels"}, SomeGridsJson(3));
  Seed({"Message"}, R"({"Not":"old"})");
  zr::testing::WriteTestFile(Folder / "grid.json", WriteRecord(test::SmallMirvela()));
  StartGame();
  Upload->ChargerMirvela();
  Upload->SaveMirvelaToCloud();
  ASSERT_TRUE(HeldFramesUntil([&] { return Log.ContainsText("added to the cloud database"); }));
  EXPECT_TRUE(Log.Contains(LogLevel::Info, "Level 3 added to the cloud database"));

  EXPECT_EQ(ReadRecord<Levels>(Tree->Get({"levels"}).Value()).Value(), SomeGrids(4));
  std::string level = Tree->Get({"levels", "level", "3"}).Value();
  for (const char* dropped : {"Number", "PhotosNames", "Phota", "url"})
    EXPECT_EQ(level.find(dropped), std::string::npos) << dropped;
  EXPECT_EQ(Tree->Get({"Message"}).Value(), R"({"Not":"old"})");
}

}  // namespace
}  // namespace zr
