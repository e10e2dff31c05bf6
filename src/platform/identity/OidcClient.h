#pragma once
// The game's side of an OpenID Connect provider, for a native app (RFC 8252): discovery, the
// token endpoint (code with PKCE, refresh), revocation and the ID token's checks, plus the
// session it keeps: the ID token in memory, the refresh token in a file of the data folder
// (mode 0600) for the silent sign-in. Every call blocks; call from a worker thread. Thread-safe.
// Nothing here logs or returns a token in an error message.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "platform/Result.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/identity/IdToken.h"
#include "platform/identity/Jwks.h"
#include "platform/identity/OidcDiscovery.h"
#include "platform/net/CurlSession.h"

namespace zr {

// The session file in the data folder: issuer, client and refresh token (mode 0600).
inline constexpr const char* kOidcSessionFileName = "oidc_session.json";

struct OidcClientSettings {
  std::string Issuer;  // https://..., or http:// on this machine
  std::string ClientId;
  std::string SessionFile;  // where the refresh token is kept
  double ConnectTimeoutSeconds = 10.0;
  double TotalTimeoutSeconds = 30.0;
};

struct TokenAnswer {
  std::string IdToken;
  std::string RefreshToken;  // may be empty on a refresh: the old one stays good
};

// Why a provider call failed, in the sign-in service's words.
struct OidcFailure {
  std::string StatusName;  // "NetworkError", "InvalidAccount", "DeveloperError", "SignInRequired"
  std::string Message;
};

template <class T>
using OidcResult = std::variant<T, OidcFailure>;

class OidcClient : public BearerTokenSource {
 public:
  using Now = std::function<std::int64_t()>;
  explicit OidcClient(OidcClientSettings settings, Now now = nullptr);

  const OidcClientSettings& Settings() const { return Config; }

  OidcResult<OidcDiscovery> Discover();
  OidcResult<TokenAnswer> ExchangeCode(const std::string& code, const std::string& redirect_uri,
                                       const std::string& verifier);
  OidcResult<TokenAnswer> Refresh(const std::string& refresh_token);
  // The token's claims when it is this provider's, for this client, unexpired, and (when a
  // nonce is given) the answer to that sign-in. An unknown key makes the keys be fetched again.
  OidcResult<IdTokenClaims> Check(const std::string& id_token, const std::string& nonce);
  // Tells the provider to forget the refresh token; quietly does nothing without an endpoint.
  void Revoke(const std::string& refresh_token);

  // The signed-in session: Remember keeps the refresh token on disk; Forget removes it.
  Status Remember(const TokenAnswer& answer);
  void Forget();
  std::optional<std::string> StoredRefreshToken() const;

  // BearerTokenSource: the ID token of the session, refreshed when it has expired (or asked),
  // or got with the kept refresh token when this run has none yet.
  std::string BearerToken(bool renew) override;

 private:
  HttpExchange Request(std::string method, std::string url) const;
  OidcResult<TokenAnswer> TokenRequest(const std::string& form);
  OidcResult<Jwks> FetchKeys(const std::string& jwks_uri);

  const OidcClientSettings Config;
  const Now Clock;
  mutable std::mutex Mutex;  // one exchange at a time; guards everything below
  CurlSession Session;
  std::optional<OidcDiscovery> Discovered;
  std::optional<Jwks> Keys;
  std::int64_t KeysFetchedAt = 0;
  std::string IdToken;
  std::string RefreshToken;
};

// application/x-www-form-urlencoded text of a value.
std::string FormEncoded(std::string_view text);

}  // namespace zr
