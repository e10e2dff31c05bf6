#include "platform/storage/AfterReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/runtime/Log.h"
#include "platform/storage/StorageAlerts.h"

namespace zr {
namespace {

// A descriptor to close (Fd >= 0) or a folder to flush.
struct Job {
  int Fd = -1;
  std::string Folder;
  std::string Path;
};

// Some file systems cannot flush a folder; the rename is done then and nothing more can be had.
// A folder removed meanwhile took the file with it: nothing is left to keep.
void FlushFolder(const Job& job) {
  const int fd = ::open(job.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error_number = fd < 0 && errno != ENOENT ? errno : 0;
  if (fd >= 0) {
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error_number = errno;
    ::close(fd);
  }
  if (error_number == 0) return;
  log::Error("replaced but cannot flush the folder of " + job.Path + ": " +
             std::generic_category().message(error_number));
  RaiseStorageAlert(StorageAlert::NotSaved);
}

// Lives to the end of the process: the worker is detached and may still be closing when
// static objects are destroyed; descriptors left in the queue are closed by the exit itself.
struct WorkQueue {
  std::mutex Lock;
  std::condition_variable Wake;
  std::condition_variable Idle;
  std::deque<Job> Pending;
  bool Busy = false;
  const pid_t Owner = ::getpid();  // the process whose thread the worker is

  WorkQueue() {
    std::thread([this] {
      for (;;) {
        std::unique_lock guard(Lock);
        Busy = false;
        Idle.notify_all();
        Wake.wait(guard, [this] { return !Pending.empty(); });
        Job job = std::move(Pending.front());
        Pending.pop_front();
        Busy = true;
        guard.unlock();
        Run(job);
      }
    }).detach();
  }

  static void Run(const Job& job) {
    if (job.Fd >= 0)
      ::close(job.Fd);
    else
      FlushFolder(job);
  }

  void Add(Job job) {
    // A forked child has no worker: it does the job itself.
    if (::getpid() != Owner) return Run(job);
    {
      std::lock_guard guard(Lock);
      const bool flush_waiting = job.Fd < 0 && !Pending.empty() && Pending.back().Fd < 0 &&
                                 Pending.back().Folder == job.Folder;
      if (flush_waiting) return;
      Pending.push_back(std::move(job));
    }
    Wake.notify_one();
  }

  void WaitIdle() {
    if (::getpid() != Owner) return;
    std::unique_lock guard(Lock);
    Idle.wait(guard, [this] { return Pending.empty() && !Busy; });
  }
};

WorkQueue& Queue() {
  static WorkQueue* queue = new WorkQueue;
  return *queue;
}

}  // namespace

void CloseReplacedFileLater(int fd) {
  if (fd >= 0) Queue().Add(Job{fd, {}, {}});
}

void FlushFolderLater(std::string folder, std::string path) {
  Queue().Add(Job{-1, std::move(folder), std::move(path)});
}

void FinishFolderFlushes() {
  Queue().WaitIdle();
}

}  // namespace zr
