#pragma once
// Work finished on another thread reaches game state only through this queue: the runtime
// runs what was posted on the main thread, once per frame, in posting order.

#include <functional>
#include <mutex>
#include <vector>

namespace zr {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(Mutex);
    Pending.push_back(std::move(work));
  }

  // Main thread only. Work posted while draining runs in the next drain.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(Mutex);
      batch.swap(Pending);
    }
    for (auto& work : batch) work();
  }

 private:
  std::mutex Mutex;
  std::vector<std::function<void()>> Pending;
};

}  // namespace zr
