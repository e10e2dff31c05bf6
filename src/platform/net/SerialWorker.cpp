/*
 * Posting threads and the worker share the queue and the stop flag under one mutex; one condition
 * variable wakes both the idle loop and a job waiting in Pause.
 */
#include "platform/net/SerialWorker.h"

#include <chrono>

namespace zr {

SerialWorker::SerialWorker(AtStop at_stop) : Policy(at_stop) {
  Thread = std::thread([this] { Loop(); });
}

SerialWorker::~SerialWorker() {
  Stop();
  Thread.join();
}

void SerialWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(Mutex);
    if (Stopping && Policy == AtStop::Drop) return;
    Queue.push_back(std::move(job));
  }
  Wake.notify_one();
}

void SerialWorker::Stop() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
    if (Policy == AtStop::Drop) Queue.clear();
  }
  Wake.notify_all();
}

bool SerialWorker::Pause(double seconds) {
  std::unique_lock lock(Mutex);
  // A Post may wake this wait too, but only Stopping ends it early.
  return !Wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return Stopping; });
}

void SerialWorker::Loop() {
  std::unique_lock lock(Mutex);
  for (;;) {
    Wake.wait(lock, [this] { return Stopping || !Queue.empty(); });
    if (Queue.empty()) return;  // stopping, and nothing is left to run
    std::function<void()> job = std::move(Queue.front());
    Queue.pop_front();
    // Unlocked while the job runs, since the job may call Post or Pause, which lock this same
    // mutex.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace zr
