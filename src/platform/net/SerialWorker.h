#pragma once
// One worker thread that runs jobs one at a time, in the order they were posted: the request
// queue of the network and of the cloud backends. A job may post more jobs.
//
// Stop (or destruction) ends the worker: with Drop the jobs still queued are thrown away
// unrun (their completions may refer to a game that is gone); with Finish they all run first.
// The job under way always runs to its end, so whatever it blocks on must be woken by the
// owner (a cancelled HTTP exchange) or wait through Pause.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zr {

class SerialWorker {
 public:
  enum class AtStop { Drop, Finish };

  explicit SerialWorker(AtStop at_stop);
  ~SerialWorker();  // Stop, then waits for the thread
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Any thread. With Drop, a job posted after Stop is dropped.
  void Post(std::function<void()> job);
  // Any thread; the thread ends once the job under way (with Finish: every queued job) is done.
  void Stop();
  // From a job: waits that many seconds unless the worker is stopped; false when it is.
  bool Pause(double seconds);

 private:
  void Loop();

  const AtStop Policy;
  std::mutex Mutex;
  std::condition_variable Wake;
  std::deque<std::function<void()>> Queue;
  bool Stopping = false;
  std::thread Thread;  // last: starts after everything it uses
};

}  // namespace zr
