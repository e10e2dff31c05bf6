/*
 * Talks to one OpenID Connect provider and keeps what it learns. Discover supplies the endpoints
 * for token requests, key fetches and revocation, and its first good answer is kept. ExchangeCode
 * and Refresh both go through TokenRequest; Check verifies an ID token with kept or newly fetched
 * keys. Remember holds the tokens in memory and puts the refresh token on disk, where the
 * constructor finds it in a later run, and BearerToken joins these steps to renew a token. Mutex
 * guards the session and the kept values; methods release it before they call one another, as each
 * takes it itself.
 */
#include "platform/identity/OidcClient.h"

#include <cstdio>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/Files.h"

namespace zr {

namespace {

// Least age of the kept keys before an unknown key ID makes Check fetch them again.
constexpr std::int64_t kRefetchKeysSeconds = 60;
// A token this close to its expiry is refreshed before it is sent.
constexpr std::int64_t kRefreshMarginSeconds = 60;

OidcFailure Network(std::string message) {
  return {"NetworkError", std::move(message)};
}

// The provider's own error code and description, or the HTTP status.
std::string ProviderError(const HttpOutcome& outcome) {
  std::string text = "the provider answered HTTP " + std::to_string(outcome.Status);
  Result<JsonDocument> document = JsonDocument::Parse(outcome.Body);
  std::string_view error, description;
  if (document && !document.Value().Root()["error"].get(error)) {
    text += ": " + std::string(error.substr(0, 100));
    if (!document.Value().Root()["error_description"].get(description)) {
      text += " (" + std::string(description.substr(0, 200)) + ")";
    }
  }
  return text;
}

}  // namespace

// Percent-encodes everything but letters, digits and four marks, so a value cannot end its form
// field early: a b&c becomes a%20b%26c. The bytes are read as unsigned, which keeps kHex[c >> 4]
// within 0 to 15.
std::string FormEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

OidcClient::OidcClient(OidcClientSettings settings, Now now)
    : Config(std::move(settings)), Clock(now ? std::move(now) : Now(UnixNow)) {
  // Brings the refresh token of an earlier run into memory; nothing is sent to the provider here.
  if (std::optional<std::string> kept = StoredRefreshToken()) RefreshToken = *kept;
}

HttpExchange OidcClient::Request(std::string method, std::string url) const {
  HttpExchange exchange;
  exchange.Method = std::move(method);
  exchange.Url = std::move(url);
  exchange.MaxBytes = 256 * 1024;
  exchange.ConnectTimeoutSeconds = Config.ConnectTimeoutSeconds;
  exchange.TotalTimeoutSeconds = Config.TotalTimeoutSeconds;
  exchange.Headers = {"Accept: application/json"};
  return exchange;
}

OidcResult<OidcDiscovery> OidcClient::Discover() {
  // Held through the request, so threads that ask at the same time wait and then find the kept
  // answer. A failure is not kept, and the next call tries again.
  std::lock_guard lock(Mutex);
  if (Discovered) return *Discovered;
  HttpOutcome outcome = Session.Perform(Request("GET", DiscoveryUrl(Config.Issuer)));
  if (!outcome.Answered) return Network("cannot reach the provider: " + outcome.ErrorText);
  if (outcome.Status != 200) return Network(ProviderError(outcome));
  Result<OidcDiscovery> discovery = ReadDiscovery(outcome.Body, Config.Issuer);
  if (!discovery) return OidcFailure{"DeveloperError", discovery.ErrorMessage()};
  Discovered = discovery.Value();
  return *Discovered;
}

OidcResult<TokenAnswer> OidcClient::TokenRequest(const std::string& form) {
  // Done before the lock below, because Discover takes it too.
  OidcResult<OidcDiscovery> discovery = Discover();
  if (auto* failed = std::get_if<OidcFailure>(&discovery)) return *failed;
  HttpExchange exchange = Request("POST", std::get<OidcDiscovery>(discovery).TokenEndpoint);
  exchange.Headers.push_back("Content-Type: application/x-www-form-urlencoded");
  exchange.Body = form;
  HttpOutcome outcome;
  {
    std::lock_guard lock(Mutex);
    outcome = Session.Perform(exchange);
  }
  if (!outcome.Answered) return Network("cannot reach the provider: " + outcome.ErrorText);
  if (outcome.Status != 200) {
    // 400 and 401 count as the provider's refusal of the code or refresh token; another status,
    // such as 503, counts as a network failure.
    const bool refused = outcome.Status == 400 || outcome.Status == 401;
    return OidcFailure{refused ? "InvalidAccount" : "NetworkError", ProviderError(outcome)};
  }
  Result<JsonDocument> document = JsonDocument::Parse(outcome.Body);
  std::string_view id_token, refresh_token;
  if (!document || document.Value().Root()["id_token"].get(id_token)) {
    return OidcFailure{"InternalError", "the provider's answer holds no ID token"};
  }
  TokenAnswer answer;
  answer.IdToken = id_token;
  // The refresh token is optional: when it is missing the field stays empty, which Remember and
  // BearerToken take as no change.
  if (!document.Value().Root()["refresh_token"].get(refresh_token))
    answer.RefreshToken = refresh_token;
  return answer;
}

OidcResult<TokenAnswer> OidcClient::ExchangeCode(const std::string& code,
                                                 const std::string& redirect_uri,
                                                 const std::string& verifier) {
  // No client secret is sent; the verifier ties the code to the sign-in that asked for it (PKCE).
  return TokenRequest("grant_type=authorization_code&code=" + FormEncoded(code) + "&redirect_uri=" +
                      FormEncoded(redirect_uri) + "&client_id=" + FormEncoded(Config.ClientId) +
                      "&code_verifier=" + FormEncoded(verifier));
}

OidcResult<TokenAnswer> OidcClient::Refresh(const std::string& refresh_token) {
  return TokenRequest("grant_type=refresh_token&refresh_token=" + FormEncoded(refresh_token) +
                      "&client_id=" + FormEncoded(Config.ClientId));
}

OidcResult<Jwks> OidcClient::FetchKeys(const std::string& jwks_uri) {
  HttpOutcome outcome;
  {
    std::lock_guard lock(Mutex);
    outcome = Session.Perform(Request("GET", jwks_uri));
  }
  if (!outcome.Answered) return Network("cannot reach the provider's keys: " + outcome.ErrorText);
  if (outcome.Status != 200) return Network(ProviderError(outcome));
  Result<Jwks> keys = Jwks::Parse(outcome.Body);
  if (!keys) return OidcFailure{"DeveloperError", keys.ErrorMessage()};
  return std::move(keys).Value();
}

OidcResult<IdTokenClaims> OidcClient::Check(const std::string& id_token, const std::string& nonce) {
  OidcResult<OidcDiscovery> discovery = Discover();
  if (auto* failed = std::get_if<OidcFailure>(&discovery)) return *failed;
  Result<Jwt> read = ReadJwt(id_token);
  if (!read) return OidcFailure{"InvalidAccount", read.ErrorMessage()};
  std::optional<Jwks> keys;
  {
    std::lock_guard lock(Mutex);
    const bool known = Keys && Keys->Find(read.Value().KeyId) != nullptr;
    // With keys fetched at 1000, an unknown key ID at 1030 is judged by the kept set, since 30 is
    // below 60; at 1060 the keys are fetched again. This keeps a run of tokens with unknown key
    // IDs from causing a request each.
    if (known || (Keys && Clock() - KeysFetchedAt < kRefetchKeysSeconds)) keys = Keys;
  }
  if (!keys) {
    OidcResult<Jwks> fetched = FetchKeys(std::get<OidcDiscovery>(discovery).JwksUri);
    if (auto* failed = std::get_if<OidcFailure>(&fetched)) return *failed;
    std::lock_guard lock(Mutex);
    Keys = std::get<Jwks>(fetched);
    KeysFetchedAt = Clock();
    keys = Keys;
  }
  IdTokenCheck check;
  check.Issuer = Config.Issuer;
  check.Audiences = {Config.ClientId};
  check.Nonce = nonce;
  check.Now = Clock();
  Result<IdTokenClaims> claims = VerifyIdToken(id_token, *keys, check);
  if (!claims) return OidcFailure{"InvalidAccount", claims.ErrorMessage()};
  // Callers without a sign-in to match, such as BearerToken, pass an empty nonce and skip this.
  if (!nonce.empty() && claims.Value().Nonce != nonce)
    return OidcFailure{"InvalidAccount", "the token answers another sign-in"};
  return std::move(claims).Value();
}

// Best effort: without an endpoint, or when a request fails, it ends in silence, so the caller
// learns nothing of the outcome.
void OidcClient::Revoke(const std::string& refresh_token) {
  OidcResult<OidcDiscovery> discovery = Discover();
  if (std::holds_alternative<OidcFailure>(discovery)) return;
  const std::string& endpoint = std::get<OidcDiscovery>(discovery).RevocationEndpoint;
  if (endpoint.empty() || refresh_token.empty()) return;
  HttpExchange exchange = Request("POST", endpoint);
  exchange.Headers.push_back("Content-Type: application/x-www-form-urlencoded");
  exchange.Body = "token=" + FormEncoded(refresh_token) +
                  "&token_type_hint=refresh_token&client_id=" + FormEncoded(Config.ClientId);
  std::lock_guard lock(Mutex);
  Session.Perform(exchange);
}

Status OidcClient::Remember(const TokenAnswer& answer) {
  std::lock_guard lock(Mutex);
  IdToken = answer.IdToken;
  // The ID token stays in memory; the file is written only when the refresh token is new. If that
  // write fails, the new token still serves this run.
  if (answer.RefreshToken.empty() || answer.RefreshToken == RefreshToken) return Success();
  RefreshToken = answer.RefreshToken;
  JsonWriter json;
  json.BeginObject();
  json.Key("issuer");
  json.String(Config.Issuer);
  json.Key("client_id");
  json.String(Config.ClientId);
  json.Key("refresh_token");
  json.String(RefreshToken);
  json.EndObject();
  return ReplaceFile(Config.SessionFile, json.Text());  // private to the player (0600)
}

void OidcClient::Forget() {
  std::lock_guard lock(Mutex);
  // Memory and file are cleared under one lock, so Remember cannot write between the two. The
  // provider is not told; that is Revoke's part.
  IdToken.clear();
  RefreshToken.clear();
  std::remove(Config.SessionFile.c_str());
}

std::optional<std::string> OidcClient::StoredRefreshToken() const {
  if (!FileExists(Config.SessionFile)) return std::nullopt;
  Result<std::string> text = ReadWholeFile(Config.SessionFile);
  if (!text) return std::nullopt;
  Result<JsonDocument> document = JsonDocument::Parse(text.Value());
  std::string_view issuer, client_id, token;
  if (!document || document.Value().Root()["issuer"].get(issuer) ||
      document.Value().Root()["client_id"].get(client_id) ||
      document.Value().Root()["refresh_token"].get(token)) {
    return std::nullopt;
  }
  // A token of another provider or client is never sent to this one.
  if (issuer != Config.Issuer || client_id != Config.ClientId || token.empty()) return std::nullopt;
  // Copied, because the view points into the document that ends here.
  return std::string(token);
}

// Returns the kept token while it has more than 60 seconds left: with expiry 1000 it is used at
// 939 and renewed at 940. The renew flag skips that test. When a renewal fails the old token is
// returned, which may be expired or empty, so a caller must be ready for both.
std::string OidcClient::BearerToken(bool renew) {
  std::string current, refresh;
  {
    std::lock_guard lock(Mutex);
    // Copies, so that the lock is free again for Refresh, Check and Remember below.
    current = IdToken;
    refresh = RefreshToken;
  }
  // A player remembered from an earlier run gets a token without signing in again.
  if (!renew && !current.empty() && IdTokenExpiry(current) > Clock() + kRefreshMarginSeconds)
    return current;
  if (refresh.empty()) return current;
  OidcResult<TokenAnswer> answer = Refresh(refresh);
  auto* fresh = std::get_if<TokenAnswer>(&answer);
  if (fresh == nullptr || std::holds_alternative<OidcFailure>(Check(fresh->IdToken, "")))
    return current;
  // A provider that does not rotate refresh tokens leaves this empty; the one just used then stays
  // in force.
  if (fresh->RefreshToken.empty()) fresh->RefreshToken = refresh;
  (void)Remember(*fresh);
  return fresh->IdToken;
}

}  // namespace zr
