#include "platform/cloud/EmbeddedCloud.h"

namespace zr {

EmbeddedCloud::EmbeddedCloud(std::unique_ptr<CloudFile> file) : File(std::move(file)) {
  Worker = std::thread([this] { WorkerLoop(); });
}

EmbeddedCloud::~EmbeddedCloud() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Wake.notify_all();
  Worker.join();
}

void EmbeddedCloud::ReadNode(const CloudPath& path, CloudReadDone done) {
  Post([this, path, done = std::move(done)] {
    CloudRead read;
    Result<std::string> json = File->Get(path);
    if (!json) {
      read.Failed = true;
      read.ErrorText = json.ErrorMessage();
    } else {
      read.Json = std::move(json).Value();
      read.Exists = read.Json != "null";
    }
    done(std::move(read));
  });
}

void EmbeddedCloud::WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) {
  Post([this, path, json = std::move(json), done = std::move(done)] {
    CloudChange written = File->Set(path, json);
    done(written.Ok() ? CloudWrite{} : CloudWrite{true, written.ErrorText});
  });
}

void EmbeddedCloud::Post(std::function<void()> request) {
  {
    std::lock_guard lock(Mutex);
    Queue.push_back(std::move(request));
  }
  Wake.notify_one();
}

void EmbeddedCloud::WorkerLoop() {
  std::unique_lock lock(Mutex);
  for (;;) {
    Wake.wait(lock, [this] { return Stopping || !Queue.empty(); });
    if (Queue.empty()) return;  // stopping, and everything asked has run
    std::function<void()> request = std::move(Queue.front());
    Queue.pop_front();
    lock.unlock();
    request();
    lock.lock();
  }
}

}  // namespace zr
