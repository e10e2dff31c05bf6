// What one client may cost the served cloud: idle connections, huge bodies.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/server/CloudServer.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

class CloudServerLimits : public ::testing::Test {
 protected:
  void Start(CloudServerSettings settings = {}) {
    Result<std::unique_ptr<CloudFile>> opened = CloudFile::Open(Folder / "cloud.json", "");
    ASSERT_TRUE(opened.Ok());
    File = std::move(opened).Value();
    ASSERT_TRUE(File->Set({"Message"}, R"({"Not":"hi"})").Ok());
    Server = std::make_unique<CloudServer>(*File, Rules, nullptr, settings);
    Result<int> port = Server->Start("127.0.0.1", 0);
    ASSERT_TRUE(port.Ok());
    Port = port.Value();
  }
  // A connection that sends half a request and then nothing.
  int HalfSentRequest() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(Port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    const std::string half = "GET /Message.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (::send(socket, half.data(), half.size(), 0) < 0) return -1;
    return socket;
  }

  testing::TempFolder Folder;
  std::unique_ptr<CloudFile> File;
  AccessRules Rules{"admin-token-of-the-tests", nullptr};
  std::unique_ptr<CloudServer> Server;
  int Port = 0;
};

TEST_F(CloudServerLimits, IdleHalfSentRequestsDoNotHoldUpAnother) {
  Start();
  std::vector<int> idle;
  for (int i = 0; i < 40; ++i) idle.push_back(HalfSentRequest());
  for (int socket : idle) ASSERT_GE(socket, 0);

  // Shorter than the server's read limit: only a free worker can answer in time.
  httplib::Client client("127.0.0.1", Port);
  client.set_connection_timeout(3);
  client.set_read_timeout(3);
  httplib::Result answer = client.Get("/Message.json");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, R"({"Not":"hi"})");
  for (int socket : idle) ::close(socket);
}

TEST_F(CloudServerLimits, AnIdleConnectionIsClosedAtTheReadLimit) {
  CloudServerSettings settings;
  settings.ReadTimeoutSeconds = 0.2;
  Start(settings);
  int socket = HalfSentRequest();
  ASSERT_GE(socket, 0);
  timeval wait{5, 0};  // far longer than the limit: the server closes first
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  // Whatever the server says about the half request, it then hangs up.
  char buffer[512];
  ssize_t got = 0;
  do got = ::recv(socket, buffer, sizeof buffer, 0);
  while (got > 0);
  EXPECT_EQ(got, 0) << "the connection was still open after 5 s";
  ::close(socket);
}

TEST_F(CloudServerLimits, ABodyOverTheLimitIsRefusedAndNothingIsWritten) {
  CloudServerSettings settings;
  settings.MaxBodyBytes = 1024;
  Start(settings);
  const std::string on_disk = ReadWholeFile(Folder / "cloud.json").Value();
  httplib::Client client("127.0.0.1", Port);
  client.set_default_headers({{"Authorization", "Bearer admin-token-of-the-tests"}});
  const std::string big = "\"" + std::string(2000, 'x') + "\"";
  httplib::Result refused = client.Put("/Message.json", big, "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
  EXPECT_EQ(ReadWholeFile(Folder / "cloud.json").Value(), on_disk);

  const std::string small = "\"" + std::string(1000, 'x') + "\"";
  httplib::Result taken = client.Put("/Message.json", small, "application/json");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 200);
}

TEST(CloudServerSettings, TheBodyLimitIs32MegabytesUnlessSetOtherwise) {
  EXPECT_EQ(CloudServerSettings{}.MaxBodyBytes, 32u * 1024 * 1024);
}

}  // namespace
}  // namespace zr
