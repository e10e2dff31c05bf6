#pragma once
// The default cloud: the embedded database file (CloudFile), read and written on one worker
// thread in asking order, completions on that thread. Destruction finishes every queued request
// first (the writes reach the file; their completions run), then stops the worker.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudFile.h"

namespace zr {

class EmbeddedCloud : public CloudDatabase {
 public:
  explicit EmbeddedCloud(std::unique_ptr<CloudFile> file);
  ~EmbeddedCloud() override;
  EmbeddedCloud(const EmbeddedCloud&) = delete;
  EmbeddedCloud& operator=(const EmbeddedCloud&) = delete;

  void ReadNode(const CloudPath& path, CloudReadDone done) override;
  void WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) override;

 private:
  void Post(std::function<void()> request);
  void WorkerLoop();

  std::unique_ptr<CloudFile> File;
  std::mutex Mutex;
  std::condition_variable Wake;
  std::deque<std::function<void()>> Queue;
  bool Stopping = false;
  std::thread Worker;  // last: starts after everything it uses
};

}  // namespace zr
