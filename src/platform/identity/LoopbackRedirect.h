#pragma once
// Where the browser comes back after a sign-in (RFC 8252, loopback redirect): a one-shot HTTP
// listener on 127.0.0.1 at a port the system picks. The first request to the callback path is
// the answer; the browser gets a short page telling the player to go back to the game.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Result.h"

namespace httplib {
class Server;
}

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
  LoopbackRedirect();

  std::unique_ptr<httplib::Server> Http;
  std::string Uri;
  std::thread Serving;
  std::atomic<bool> Finished{false};
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Arrived = false;
  bool Cancelled = false;
  RedirectArrival Answer;
};

}  // namespace zr
