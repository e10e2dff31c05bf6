#pragma once
// A cloud database held in memory, for tests. Completions run on the calling thread at once
// (Immediate), on one worker thread in the order asked (Worker), or when the test calls
// RunHeld (Held), which lets a test look at the game while a request is still pending.
// Reads and writes can be made to fail, and every request is recorded.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/JsonTree.h"

namespace zr {

class MemoryCloud : public CloudDatabase {
 public:
  enum class Delivery { Immediate, Worker, Held };

  explicit MemoryCloud(Delivery delivery = Delivery::Immediate);
  // Worker: finishes every queued request first. Held: queued requests are dropped unrun.
  ~MemoryCloud() override;
  MemoryCloud(const MemoryCloud&) = delete;
  MemoryCloud& operator=(const MemoryCloud&) = delete;

  // Direct access to the tree, not recorded as requests.
  Status Seed(const CloudPath& path, std::string_view json);
  std::string Peek(const CloudPath& path) const;

  // A non-empty text makes every later read (write) fail with it; empty ends the failures.
  void FailReads(std::string error_text);
  void FailWrites(std::string error_text);

  struct SeenWrite {
    std::string Path;  // keys joined by "/"
    std::string Json;
    bool operator==(const SeenWrite&) const = default;
  };
  std::vector<SeenWrite> Writes() const;
  std::vector<std::string> Reads() const;

  // Held: runs queued requests and their completions on this thread, until none is left
  // (including requests made by those completions). Returns how many ran.
  size_t RunHeld();
  // Worker: waits until every request made so far has completed. Not from a completion.
  void WaitIdle();

  void ReadNode(const CloudPath& path, CloudReadDone done) override;
  void WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) override;

 private:
  void Dispatch(std::function<void()> request);
  void WorkerLoop();

  const Delivery Mode;
  mutable std::mutex Mutex;
  std::condition_variable Changed;
  JsonTree Tree;
  std::string ReadFailure;
  std::string WriteFailure;
  std::vector<SeenWrite> SeenWrites;
  std::vector<std::string> SeenReads;
  std::deque<std::function<void()>> Queue;
  bool Running = false;  // the worker is inside a request
  bool Stopping = false;
  std::thread Worker;
};

}  // namespace zr
