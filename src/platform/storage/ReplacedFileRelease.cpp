#include "platform/storage/ReplacedFileRelease.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zr {
namespace {

// Lives to the end of the process: the worker is detached and may still be closing when
// static objects are destroyed; descriptors left in the queue are closed by the exit itself.
struct ReleaseQueue {
  std::mutex Lock;
  std::condition_variable Wake;
  std::deque<int> Pending;

  ReleaseQueue() {
    std::thread([this] {
      for (;;) {
        std::unique_lock guard(Lock);
        Wake.wait(guard, [this] { return !Pending.empty(); });
        const int fd = Pending.front();
        Pending.pop_front();
        guard.unlock();
        ::close(fd);
      }
    }).detach();
  }
};

ReleaseQueue& Queue() {
  static ReleaseQueue* queue = new ReleaseQueue;
  return *queue;
}

}  // namespace

void CloseReplacedFileLater(int fd) {
  if (fd < 0) return;
  ReleaseQueue& queue = Queue();
  {
    std::lock_guard guard(queue.Lock);
    queue.Pending.push_back(fd);
  }
  queue.Wake.notify_one();
}

}  // namespace zr
