/*
 * Serves reads and writes from a JSON tree in memory. ReadNode and WriteNode record the request at
 * once, then wrap the work and its completion in a closure for Dispatch, which runs it directly or
 * queues it for WorkerLoop or RunHeld. One mutex guards the tree, the failure texts, the records
 * and the queue; it is released around each closure and each completion, so a completion can make
 * new requests.
 */
#include "testing/MemoryCloud.h"

namespace zr {

MemoryCloud::MemoryCloud(Delivery delivery) : Mode(delivery) {
  // Started in the body, when the mutex, the condition and the queue the loop uses are already
  // constructed.
  if (Mode == Delivery::Worker) Worker = std::thread([this] { WorkerLoop(); });
}

MemoryCloud::~MemoryCloud() {
  {
    std::lock_guard lock(Mutex);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    Stopping = true;
  }
  Changed.notify_all();
  if (Worker.joinable()) Worker.join();
}

Status MemoryCloud::Seed(const CloudPath& path, std::string_view json) {
  std::lock_guard lock(Mutex);
  return Tree.Set(path, json);
}

std::string MemoryCloud::Peek(const CloudPath& path) const {
  std::lock_guard lock(Mutex);
  Result<std::string> json = Tree.Get(path);
  return json ? json.Value() : "null";
}

void MemoryCloud::FailReads(std::string error_text) {
  std::lock_guard lock(Mutex);
  ReadFailure = std::move(error_text);
}

void MemoryCloud::FailWrites(std::string error_text) {
  std::lock_guard lock(Mutex);
  WriteFailure = std::move(error_text);
}

std::vector<MemoryCloud::SeenWrite> MemoryCloud::Writes() const {
  std::lock_guard lock(Mutex);
  return SeenWrites;
}

std::vector<std::string> MemoryCloud::Reads() const {
  std::lock_guard lock(Mutex);
  return SeenReads;
}

void MemoryCloud::ReadNode(const CloudPath& path, CloudReadDone done) {
  {
    std::lock_guard lock(Mutex);
    SeenReads.push_back(CloudPathText(path));
  }
  Dispatch([this, path, done = std::move(done)] {
    CloudRead read;
    {
      std::lock_guard lock(Mutex);
      Result<std::string> json = Tree.Get(path);
      // The failure text is looked at when the request runs, so FailReads called after a held read
      // was asked still affects it.
      if (!ReadFailure.empty() || !json) {
        read.Failed = true;
        read.ErrorText = !ReadFailure.empty() ? ReadFailure : json.ErrorMessage();
      } else {
        read.Json = std::move(json).Value();
        // JSON "null" means an absent node: the read succeeds, with Exists false.
        read.Exists = read.Json != "null";
      }
    }
    done(std::move(read));
  });
}

void MemoryCloud::WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) {
  {
    std::lock_guard lock(Mutex);
    SeenWrites.push_back({CloudPathText(path), json});
  }
  Dispatch([this, path, json = std::move(json), done = std::move(done)] {
    CloudWrite write;
    {
      std::lock_guard lock(Mutex);
      // An injected failure leaves the tree untouched, though the write is already in SeenWrites.
      Status written = WriteFailure.empty() ? Tree.Set(path, json) : Status(Error{WriteFailure});
      if (!written) write = {true, written.ErrorMessage()};
    }
    done(std::move(write));
  });
}

void MemoryCloud::Dispatch(std::function<void()> request) {
  if (Mode == Delivery::Immediate) {
    request();
    return;
  }
  {
    std::lock_guard lock(Mutex);
    Queue.push_back(std::move(request));
  }
  Changed.notify_all();
}

size_t MemoryCloud::RunHeld() {
  size_t ran = 0;
  for (;;) {
    std::function<void()> request;
    {
      std::lock_guard lock(Mutex);
      if (Mode != Delivery::Held || Queue.empty()) return ran;
      request = std::move(Queue.front());
      Queue.pop_front();
    }
    request();
    ++ran;
  }
}

void MemoryCloud::WaitIdle() {
  std::unique_lock lock(Mutex);
  // An empty queue is not enough, since the worker removes a request before running it; Running
  // covers that gap. Called from a completion on the worker, this would wait for itself.
  Changed.wait(lock, [this] { return Mode != Delivery::Worker || (Queue.empty() && !Running); });
}

void MemoryCloud::WorkerLoop() {
  std::unique_lock lock(Mutex);
  for (;;) {
    Changed.wait(lock, [this] { return Stopping || !Queue.empty(); });
    if (Queue.empty()) return;  // stopping, and everything asked has run
    std::function<void()> request = std::move(Queue.front());
    Queue.pop_front();
    Running = true;
    // The request locks the mutex itself, so holding it here would deadlock.
    lock.unlock();
    request();
    lock.lock();
    Running = false;
    Changed.notify_all();
  }
}

}  // namespace zr
