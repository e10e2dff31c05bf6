#pragma once
// Frame-stepped tasks: C++20 coroutines resumed by the runtime between frames.
//
//   Task Blink(Image* image) {
//     image->Color = kRed;
//     co_await WaitForSeconds(0.5);
//     image->Color = kWhite;
//   }
//   StartTask(Blink(image));   // from a component: runs to its first wait at once
//
// A task belongs to the component that started it and is stopped (its frame destroyed)
// when that component is disabled, its object deactivated or destroyed.

#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace zr {

// What a suspended task waits for.
struct TaskWait {
  enum class Kind { NextFrame, ScaledTime, RealTime, EndOfFrame, Condition };
  Kind What = Kind::NextFrame;
  double Seconds = 0.0;             // for the time kinds: how long, from the moment of waiting
  double Until = 0.0;               // filled in by the scheduler
  std::function<bool()> Condition;  // for Kind::Condition
};

class Task {
 public:
  struct promise_type {
    TaskWait Wait;
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code does not throw; an escaping exception is a programming error.
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : Coroutine(std::exchange(other.Coroutine, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (Coroutine) Coroutine.destroy();
      Coroutine = std::exchange(other.Coroutine, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (Coroutine) Coroutine.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(Coroutine, {}); }

 private:
  explicit Task(Handle handle) : Coroutine(handle) {}
  Handle Coroutine;
};

namespace detail {
struct WaitAwaiter {
  TaskWait Wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) { handle.promise().Wait = std::move(Wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once that many seconds of scaled game time have passed.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {{TaskWait::Kind::ScaledTime, seconds, 0.0, {}}};
}
// Resumes once that many real seconds have passed, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {{TaskWait::Kind::RealTime, seconds, 0.0, {}}};
}
// Resumes at the end of this frame, after rendering.
inline detail::WaitAwaiter WaitForEndOfFrame() {
  return {{TaskWait::Kind::EndOfFrame, 0, 0, {}}};
}
// Resumes in the next frame.
inline detail::WaitAwaiter WaitForNextFrame() {
  return {{TaskWait::Kind::NextFrame, 0, 0, {}}};
}
// Resumes in the first frame in which the condition holds (tested once per frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{TaskWait::Kind::Condition, 0, 0, std::move(condition)}};
}

// The result of an asynchronous request, completed from any thread and awaited by a task:
//   Async<CloudRead> read = cloud.Read(...);
//   CloudRead result = co_await read;
template <class T>
class Async {
 public:
  Async() : State(std::make_shared<Shared>()) {}

  // Thread-safe; the first completion wins.
  void Complete(T value) const {
    std::lock_guard lock(State->Mutex);
    if (State->Ready) return;
    State->Value = std::move(value);
    State->Ready = true;
  }
  bool Ready() const {
    std::lock_guard lock(State->Mutex);
    return State->Ready;
  }
  // The value; only after Ready().
  T Take() const {
    std::lock_guard lock(State->Mutex);
    return std::move(*State->Value);
  }

  bool await_ready() const { return Ready(); }
  void await_suspend(Task::Handle handle) const {
    handle.promise().Wait = {TaskWait::Kind::Condition, 0, 0, [state = State] {
                               std::lock_guard lock(state->Mutex);
                               return state->Ready;
                             }};
  }
  T await_resume() const { return Take(); }

 private:
  struct Shared {
    std::mutex Mutex;
    bool Ready = false;
    std::optional<T> Value;
  };
  std::shared_ptr<Shared> State;
};

}  // namespace zr
