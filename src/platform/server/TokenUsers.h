#pragma once
// Who an ID token names, for the access rules: the user ID of a valid token of this server's
// own issuer (its `sub`) or of a trusted issuer (a digest of issuer and `sub`). Thread-safe:
// the server's workers ask at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/identity/Jwks.h"

namespace zr {

class CurlSession;

struct TrustedIssuer {
  std::string Issuer;
  std::vector<std::string> Audiences;  // the client IDs whose tokens are accepted
};

class TokenUsers {
 public:
  using Now = std::function<std::int64_t()>;
  explicit TokenUsers(std::vector<TrustedIssuer> trusted, Now now = nullptr);
  ~TokenUsers();

  // This server's own issuer and keys (when it is a provider). Call before serving.
  void SetOwnIssuer(std::string issuer, Jwks keys);

  // The user the token names when it is valid; nothing otherwise.
  std::optional<std::string> UserOf(std::string_view token);

 private:
  struct Trusted {
    TrustedIssuer Config;
    std::shared_ptr<const Jwks> Keys;
    std::int64_t FetchedAt = 0;
  };
  std::shared_ptr<const Jwks> KeysOf(Trusted& trusted, std::string_view kid);

  Now Clock;
  std::string OwnIssuer;
  std::optional<Jwks> OwnKeys;
  std::mutex Mutex;  // guards the trusted issuers' keys and the session fetching them
  std::vector<Trusted> TrustedIssuers;
  std::unique_ptr<CurlSession> Session;
};

}  // namespace zr
