#pragma once
// Where the browser comes back after a sign-in (RFC 8252, loopback redirect): a one-shot HTTP
// listener on 127.0.0.1 at a port the system picks. The first request to the callback path is
// the answer; the browser gets a short page telling the player to go back to the game.
//
// The listener is a few sockets under poll(): a browser opens spare connections that may
// never send a byte, so every connection is read side by side, each with its own deadline
// and a cap on the size of its request head.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Result.h"

namespace zr {

struct RedirectArrival {
  enum class Kind { Answered, TimedOut, Cancelled };
  Kind Outcome = Kind::Cancelled;
  std::string Code;
  std::string State;
  std::string Error;  // the provider's "error" parameter, e.g. access_denied
};

class LoopbackRedirect {
 public:
  static Result<std::unique_ptr<LoopbackRedirect>> Open();
  ~LoopbackRedirect();
  LoopbackRedirect(const LoopbackRedirect&) = delete;
  LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

  // http://127.0.0.1:PORT/callback
  const std::string& RedirectUri() const { return Uri; }
  // Blocks until the browser came back, `seconds` passed, or Cancel.
  RedirectArrival Wait(double seconds);
  // Any thread: Wait returns Cancelled.
  void Cancel();

 private:
  LoopbackRedirect() = default;

  void Serve();
  // The status and page for a request head; takes the answer from the first callback.
  std::string Respond(const std::string& head);

  int Listener = -1;
  int Wake = -1;  // an eventfd: the destructor's stop
  std::string Uri;
  std::thread Serving;
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Arrived = false;
  bool Cancelled = false;
  RedirectArrival Answer;
};

}  // namespace zr
