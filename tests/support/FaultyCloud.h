#pragma once
// A cloud on 127.0.0.1 that speaks the tree protocol for reads and fails on demand, node by
// node: a server error, an answer that never comes, a body that is not JSON, a connection
// closed halfway through the body. What it serves is set per node, so a test can also hand
// out a grids record shorter than the player's.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zr::testing {

class FaultyCloud {
 public:
  enum class Fault { None, ServerError, Hang, Garbage, MidwayClose };

  FaultyCloud() {
    Http.Get(R"(/(.*)\.json)",
             [this](const httplib::Request& request, httplib::Response& response) {
               Answer(request.matches[1], response);
             });
    Http.set_keep_alive_max_count(
        1);  // one request a connection: stopping never waits on an idle one
    Port = Http.bind_to_any_port("127.0.0.1");
    Thread = std::thread([this] { Http.listen_after_bind(); });
    while (!Http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FaultyCloud() { Stop(); }
  FaultyCloud(const FaultyCloud&) = delete;
  FaultyCloud& operator=(const FaultyCloud&) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(Port); }

  // The JSON of a node, by its path ("levels", "levels/level/3"); others read as null.
  void Serve(const std::string& path, std::string json) {
    std::lock_guard lock(Mutex);
    Nodes[path] = std::move(json);
  }
  void Break(const std::string& path, Fault fault) {
    std::lock_guard lock(Mutex);
    Faults[path] = fault;
  }
  // Paths read so far, in order.
  std::vector<std::string> Reads() const {
    std::lock_guard lock(Mutex);
    return SeenReads;
  }

  // Lets every hanging answer go (as a closed connection) and stops serving.
  void Stop() {
    {
      std::lock_guard lock(Mutex);
      Stopping = true;
    }
    Released.notify_all();
    if (Thread.joinable()) {
      Http.stop();
      Thread.join();
    }
  }

 private:
  void Answer(const std::string& path, httplib::Response& response) {
    std::unique_lock lock(Mutex);
    SeenReads.push_back(path);
    const auto fault = Faults.find(path);
    const auto node = Nodes.find(path);
    const std::string json = node == Nodes.end() ? "null" : node->second;
    switch (fault == Faults.end() ? Fault::None : fault->second) {
      case Fault::None:
        response.set_content(json, "application/json");
        return;
      case Fault::ServerError:
        response.status = 500;
        response.set_content(R"({"error":"internal"})", "application/json");
        return;
      case Fault::Hang:
        Released.wait(lock, [this] { return Stopping; });
        response.status = 503;
        return;
      case Fault::Garbage:
        response.set_content("<html><body>Service Unavailable", "application/json");
        return;
      case Fault::MidwayClose: {
        std::string body = json.size() < 2 ? std::string(R"({"level":[]})") : json;
        response.set_content_provider(body.size(), "application/json",
                                      [body](size_t, size_t, httplib::DataSink& sink) {
                                        sink.write(body.data(), body.size() / 2);
                                        return false;  // the connection closes here
                                      });
        return;
      }
    }
  }

  mutable std::mutex Mutex;
  std::condition_variable Released;
  bool Stopping = false;
  std::map<std::string, std::string> Nodes;
  std::map<std::string, Fault> Faults;
  std::vector<std::string> SeenReads;
  httplib::Server Http;
  int Port = 0;
  std::thread Thread;
};

}  // namespace zr::testing
