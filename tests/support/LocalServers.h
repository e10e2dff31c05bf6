#pragma once
// Servers on 127.0.0.1 for the network and cloud tests; nothing here reaches beyond this machine.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace zr::testing {

// Listens on a free port and never accepts nor answers: a server that never replies. With
// FillBacklog the queue of waiting connections is full, so a new connection is never even
// set up (a connect that times out).
class SilentServer {
 public:
  explicit SilentServer(bool fill_backlog = false) {
    Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(Socket, 0);
    socklen_t size = sizeof address;
    ::getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &size);
    Port = ntohs(address.sin_port);
    if (fill_backlog) {
      for (int i = 0; i < 4; ++i) {
        int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        Clients.push_back(client);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the handshakes settle
    }
  }
  ~SilentServer() {
    for (int client : Clients) ::close(client);
    ::close(Socket);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(Port) + path;
  }

  int Port = 0;

 private:
  int Socket = -1;
  std::vector<int> Clients;
};

// An httplib server on a free port, answering with the handlers a test sets before Start.
class LocalHttpServer {
 public:
  ~LocalHttpServer() { Stop(); }

  httplib::Server Http;

  void Start() {
    Port = Http.bind_to_any_port("127.0.0.1");
    Thread = std::thread([this] { Http.listen_after_bind(); });
    while (!Http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!Thread.joinable()) return;
    Http.stop();
    Thread.join();
  }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(Port) + path;
  }

  int Port = 0;
  std::atomic<int> Hits{0};

 private:
  std::thread Thread;
};

// An HTTPS server on a free port whose certificate (self-signed, for 127.0.0.1, made for these
// tests and trusted by nobody) no client that verifies certificates accepts.
class UntrustedHttpsServer {
 public:
  UntrustedHttpsServer() {
    Http.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
      ++Hits;
      response.set_content("{\"a\":1}", "application/json");
    });
    Port = Http.bind_to_any_port("127.0.0.1");
    Thread = std::thread([this] { Http.listen_after_bind(); });
    while (!Http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~UntrustedHttpsServer() {
    Http.stop();
    Thread.join();
  }
  std::string Url(const std::string& path = "/") const {
    return "https://127.0.0.1:" + std::to_string(Port) + path;
  }

  std::atomic<int> Hits{0};

 private:
  static std::string Written(const TempFolder& folder, const char* name, const char* pem) {
    std::string path = folder / name;
    WriteTestFile(path, pem);
    return path;
  }
  static constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUPTtjU6JVOzTnMXrK37X2c/fHBzAwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyMjIwMDk1MFoYDzIxMjYxMTI4
MjAwOTUwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQrtEFXQ/CoLe+14d/I+lAfdGnPR3Z4WSu7iDclPyVDRqdvNI34RFxl
3lR6Crqo1mb9MRvTs0gCLUdUfRG1aSh6o2QwYjAdBgNVHQ4EFgQUj/eDp6YTKELv
OB8v1UYgz8IozBswHwYDVR0jBBgwFoAUj/eDp6YTKELvOB8v1UYgz8IozBswDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQD6bUZuFq5Ew6HRjPYPtSg5CwhU6aCXKS7M8h19nLMIdgIgRRZfDnKq+os/ghIP
M9qQ5f3Hj82DMVlwreGEz4YMs4o=
-----END CERTIFICATE-----
)";
  static constexpr const char* kKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgsF4ws3cQkY4xbLKS
U/D4ZYlWsMHipPN6FS4YpK0DG8KhRANCAAQrtEFXQ/CoLe+14d/I+lAfdGnPR3Z4
WSu7iDclPyVDRqdvNI34RFxl3lR6Crqo1mb9MRvTs0gCLUdUfRG1aSh6
-----END PRIVATE KEY-----
)";

  TempFolder Folder;
  httplib::SSLServer Http{Written(Folder, "cert.pem", kCertificate).c_str(),
                          Written(Folder, "key.pem", kKey).c_str()};
  int Port = 0;
  std::thread Thread;
};

// A port on which nothing listens (connections are refused).
inline int ClosedPort() {
  SilentServer server;
  return server.Port;  // closed again when the server goes
}

}  // namespace zr::testing
