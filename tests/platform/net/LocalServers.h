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

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(Port) + path; }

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
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(Port) + path; }

  int Port = 0;
  std::atomic<int> Hits{0};

 private:
  std::thread Thread;
};

// A port on which nothing listens (connections are refused).
inline int ClosedPort() {
  SilentServer server;
  return server.Port;  // closed again when the server goes
}

}  // namespace zr::testing
