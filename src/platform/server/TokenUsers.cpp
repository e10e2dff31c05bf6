/*
 * Turns a token into a user ID, or into nothing when it does not hold up. The issuer named in the
 * token is at first only a claim, used to choose a key set; the token is then verified against
 * those keys. This server's own keys are set before serving and read without a lock, while trusted
 * issuers' keys are fetched when first needed and cached under Mutex.
 */
#include "platform/server/TokenUsers.h"

#include <chrono>

#include "platform/cloud/CloudPath.h"
#include "platform/identity/IdToken.h"
#include "platform/identity/OidcDiscovery.h"
#include "platform/net/CurlSession.h"
#include "platform/runtime/Log.h"

namespace zr {

namespace {

// A trusted issuer's keys are fetched again for an unknown key ID at most this often.
constexpr std::int64_t kRefetchSeconds = 60;

// The size and time limits matter because KeysOf calls this with Mutex held: two fetches of at
// most 10 seconds each bound the wait of other threads.
Result<std::string> FetchBody(CurlSession& session, const std::string& url) {
  HttpExchange exchange;
  exchange.Url = url;
  exchange.MaxBytes = 256 * 1024;
  exchange.ConnectTimeoutSeconds = 5;
  exchange.TotalTimeoutSeconds = 10;
  exchange.Headers = {"Accept: application/json"};
  HttpOutcome outcome = session.Perform(exchange);
  if (!outcome.Answered) return Error{outcome.ErrorText};
  if (outcome.Status != 200) return Error{"HTTP status " + std::to_string(outcome.Status)};
  return std::move(outcome.Body);
}

}  // namespace

TokenUsers::TokenUsers(std::vector<TrustedIssuer> trusted, Now now)
    : Clock(now ? std::move(now) : Now(UnixNow)), Session(std::make_unique<CurlSession>()) {
  for (TrustedIssuer& issuer : trusted) TrustedIssuers.push_back({std::move(issuer), nullptr, 0});
}

TokenUsers::~TokenUsers() = default;

void TokenUsers::SetOwnIssuer(std::string issuer, Jwks keys) {
  OwnIssuer = std::move(issuer);
  OwnKeys = std::move(keys);
}

// The caller must hold Mutex. Returns null as long as no fetch has succeeded.
std::shared_ptr<const Jwks> TokenUsers::KeysOf(Trusted& trusted, std::string_view kid) {
  const std::int64_t now = Clock();
  const bool known = trusted.Keys && trusted.Keys->Find(kid) != nullptr;
  if (known || now - trusted.FetchedAt < kRefetchSeconds) return trusted.Keys;
  // Set before fetching, so a failed attempt also counts: after one at 1000, the next comes no
  // earlier than 1060.
  trusted.FetchedAt = now;
  const std::string& issuer = trusted.Config.Issuer;
  Result<std::string> document = FetchBody(*Session, DiscoveryUrl(issuer));
  Result<OidcDiscovery> discovery = document
                                        ? ReadDiscovery(document.Value(), issuer)
                                        : Result<OidcDiscovery>(Error{document.ErrorMessage()});
  Result<std::string> body = discovery ? FetchBody(*Session, discovery.Value().JwksUri)
                                       : Result<std::string>(Error{discovery.ErrorMessage()});
  Result<Jwks> keys = body ? Jwks::Parse(body.Value()) : Result<Jwks>(Error{body.ErrorMessage()});
  // A failed refetch keeps the older keys, so tokens signed with them still verify.
  if (!keys) {
    log::Error("cannot read the keys of the trusted issuer " + issuer + ": " + keys.ErrorMessage());
    return trusted.Keys;
  }
  trusted.Keys = std::make_shared<const Jwks>(std::move(keys).Value());
  return trusted.Keys;
}

std::optional<std::string> TokenUsers::UserOf(std::string_view token) {
  Result<Jwt> jwt = ReadJwt(token);
  if (!jwt) return std::nullopt;
  const std::string& issuer = jwt.Value().Claims.Issuer;
  IdTokenCheck check;
  check.Issuer = issuer;
  check.Now = Clock();
  // Handled before the lock, so this server's own tokens never wait for a slow trusted issuer.
  if (OwnKeys && issuer == OwnIssuer) {
    // Any client may sign in here; its tokens name it as their audience.
    Result<IdTokenClaims> claims = VerifyIdToken(token, *OwnKeys, check);
    if (!claims || !CheckCloudPath({claims.Value().Subject})) return std::nullopt;
    return claims.Value().Subject;
  }
  std::lock_guard lock(Mutex);
  for (Trusted& trusted : TrustedIssuers) {
    if (trusted.Config.Issuer != issuer) continue;
    std::shared_ptr<const Jwks> keys = KeysOf(trusted, jwt.Value().KeyId);
    if (!keys) return std::nullopt;
    check.Audiences = trusted.Config.Audiences;
    Result<IdTokenClaims> claims = VerifyIdToken(token, *keys, check);
    if (!claims) return std::nullopt;
    // The issuer goes into the ID because two issuers may use the same subject for different
    // people.
    return TrustedUserId(issuer, claims.Value().Subject);
  }
  return std::nullopt;
}

}  // namespace zr
