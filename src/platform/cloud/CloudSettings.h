#pragma once
// How the cloud is reached: time limits and retries of the HTTP client, its access token, and
// the bundled grids that seed a new embedded database.

#include <cstddef>
#include <memory>
#include <string>

namespace zr {

// Where a signed-in player's token comes from (the sign-in service), asked on the cloud's
// worker thread before each request. Thread-safe.
class BearerTokenSource {
 public:
  virtual ~BearerTokenSource() = default;
  // The token to send, empty when no one is signed in. `renew`: the server refused the last
  // one, so get a fresh one even if it looks valid.
  virtual std::string BearerToken(bool renew) = 0;
};

struct CloudSettings {
  double ConnectTimeoutSeconds = 10.0;
  double TotalTimeoutSeconds = 30.0;  // per try
  // A read that times out or gets 408, 429 or 5xx is tried again after a wait that starts
  // here and doubles (or what the server's Retry-After asks, up to MaxRetryAfterSeconds).
  int ReadTries = 3;
  double FirstRetryDelaySeconds = 1.0;
  double MaxRetryAfterSeconds = 30.0;
  size_t MaxReadBytes = 256u * 1024 * 1024;  // the whole grids record fits many times over
  // Sent as "Authorization: Bearer TOKEN" with every request; never logged. Empty: none.
  std::string AccessToken;
  // A signed-in player's ID token goes instead of AccessToken while there is one; a request
  // refused with 401 or 403 is sent once more with a renewed token.
  std::shared_ptr<BearerTokenSource> Tokens;
  // The grids record that becomes "levels" of a new embedded database (the bundled grids,
  // AssetFolder::kGridsFile). Empty: a new database starts empty.
  std::string SeedGridsPath;
  // An embedded database whose file cannot be opened or written is kept in memory for the run
  // (one error line, a StorageAlert) instead of failing: for the game, which plays on. A tool
  // that writes the cloud must fail instead, so that nothing it writes is lost.
  bool InMemoryWhenUnwritable = false;
};

}  // namespace zr
