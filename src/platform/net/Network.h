#pragma once
// The internet as the game sees it: whether the device reports a connection, and web
// requests (GET) that end with either the answer's bytes or an error.
//
//   net.Get({url, 64 * 1024}, [](WebResponse response) { ... });   // worker thread
//   Async<bool> online = ProbeInternet(net);                        // in a task
//   bool reached = co_await online;
//
// Completions run on the implementation's worker thread (or on the calling thread before Get
// returns); like cloud completions they hand results to the main thread and touch nothing else.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/runtime/Task.h"

namespace zr {

enum class InternetReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

// An address that answers a plain GET with a success and almost no body; --probe overrides it.
inline constexpr const char* kDefaultProbeUrl = "https://clients3.google.com/generate_204";

struct NetSettings {
  bool Offline = false;  // --offline: no reachability, every request fails at once
  std::string ProbeUrl = kDefaultProbeUrl;
  double ConnectTimeoutSeconds = 10.0;  // to reach the server
  double TotalTimeoutSeconds = 30.0;    // for the whole request, answer included
  int MaxRedirects = 5;
};

struct WebRequest {
  std::string Url;  // http:// or https:// only
  // An answer body larger than this fails the request (a picture download's size cap).
  size_t MaxBytes = 1024 * 1024;
  // Up to NetSettings::MaxRedirects. Off, a redirect is an answer other than a success.
  bool FollowRedirects = true;
};

struct WebResponse {
  // No answer (offline, bad address, time-out, refused TLS), an answer other than a 2xx
  // success, or a body over the cap. ErrorText says which, without the address's query.
  bool Failed = false;
  std::string ErrorText;
  long Status = 0;   // the HTTP status when an answer came, else 0
  std::string Body;  // a successful answer's bytes
};

using WebDone = std::function<void(WebResponse)>;

class Network {
 public:
  virtual ~Network() = default;

  // Main thread; cheap enough to ask every frame.
  virtual InternetReachability Reachability() = 0;
  // Starts a GET. `done` runs exactly once, unless the network is destroyed first (pending
  // requests are then dropped unanswered: their completions may refer to a game that is gone).
  virtual void Get(WebRequest request, WebDone done) = 0;
  // The well-known address the internet probe requests.
  virtual const std::string& ProbeUrl() const = 0;
};

// Whether the probe address answered with a success; any other outcome counts as offline,
// a redirect too (a captive portal's login page is no internet).
void ProbeInternet(Network& net, std::function<void(bool online)> done);
// The same, awaitable by a frame-stepped task.
Async<bool> ProbeInternet(Network& net);
// A GET awaitable by a frame-stepped task.
Async<WebResponse> Fetch(Network& net, WebRequest request);

}  // namespace zr
