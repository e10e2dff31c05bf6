#pragma once
// One HTTP exchange at a time over libcurl, on the thread that calls Perform, with time limits,
// a size cap on the answer and a way for any other thread to abort it at once (Cancel).
// TLS certificates and host names are always verified; only http and https are spoken.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace zr {

struct HttpExchange {
  std::string Method = "GET";  // GET, POST, PUT, PATCH or DELETE
  std::string Url;
  std::string Body;                  // sent with POST, PUT and PATCH
  std::vector<std::string> Headers;  // "Name: value"; may hold secrets, never logged
  size_t MaxBytes = 1024 * 1024;     // a larger answer body fails the exchange
  double ConnectTimeoutSeconds = 10.0;
  double TotalTimeoutSeconds = 30.0;
  int MaxRedirects = 0;  // 0: a redirect is the answer
};

struct HttpOutcome {
  bool Answered = false;   // an HTTP answer arrived whole (any status)
  bool TimedOut = false;   // a time limit ran out
  bool Cancelled = false;  // Cancel() was called
  std::string ErrorText;   // why there is no answer; no address query, no header
  long Status = 0;
  std::string Body;
  double RetryAfterSeconds = -1.0;  // from a Retry-After header; negative when none
  std::string Location;             // where a redirect that was not followed points, made absolute
};

struct CurlLibrary;

class CurlSession {
 public:
  // Loads libcurl only at the first exchange: a session may well never be used.
  CurlSession();
  ~CurlSession();
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // Blocks until the exchange ends, fails, runs out of time or is cancelled.
  HttpOutcome Perform(const HttpExchange& exchange);
  // Any thread: aborts the exchange under way and makes every later one fail at once.
  void Cancel();
  bool IsCancelled() const { return Cancelled.load(); }

 private:
  // Loads the library and makes the handles if not done yet; why that failed, else empty.
  std::string Start();

  std::mutex HandlesMutex;  // Cancel may come from another thread while Start makes them
  const CurlLibrary* Curl = nullptr;
  void* Multi = nullptr;  // CURLM*
  void* Easy = nullptr;   // CURL*, kept for connection reuse
  std::atomic<bool> Cancelled{false};
};

// The address without its query and fragment, for messages.
std::string UrlForMessages(const std::string& url);

}  // namespace zr
