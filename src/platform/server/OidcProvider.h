#pragma once
// The served cloud as an OpenID Connect provider for development and classrooms: discovery,
// a login page (display name and e-mail), the authorization code flow for public native
// clients (PKCE S256 and state required, redirect URIs on loopback only), ID tokens signed
// RS256, refresh tokens, the key set and revocation. Any client ID is accepted; the ID token's
// audience is that client ID. The login page proves nothing about the e-mail typed: the
// provider is meant for a family or a classroom, not the open internet.
//
//   GET  /.well-known/openid-configuration
//   GET  /authorize   the login page (or, with auto-approve, the redirect at once)
//   POST /authorize   the login page's answer
//   POST /token       authorization_code or refresh_token grant
//   GET  /jwks        the public signing key
//   POST /revoke      forgets a refresh token
//
// Codes live a minute and are used once; refresh tokens are kept as digests only. Neither
// ever reaches a log line or an error message.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/identity/Jwks.h"
#include "platform/identity/RsaKey.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace zr {

struct ProviderUser {
  std::string Name;
  std::string Email;
};

// "NAME <EMAIL>" as --auto-approve takes it.
Result<ProviderUser> ParseProviderUser(std::string_view text);

class OidcProvider {
 public:
  static constexpr std::int64_t kIdTokenSeconds = 3600;
  static constexpr std::int64_t kCodeSeconds = 60;

  using Now = std::function<std::int64_t()>;
  OidcProvider(RsaKey key, std::optional<ProviderUser> auto_approve, Now now = nullptr);

  // The address clients reach the server at (http://HOST:PORT). Call before serving.
  void SetIssuer(std::string issuer) { IssuerUrl = std::move(issuer); }
  const std::string& Issuer() const { return IssuerUrl; }
  Jwks Keys() const { return Jwks::Of(Key); }

  // Adds the provider's routes; call before the tree's catch-all routes are added.
  void Register(httplib::Server& http);

  // The user ID of an e-mail: key-safe, the same on every start.
  static std::string SubjectOf(std::string_view email);

 private:
  struct Authorization {
    std::string ClientId, RedirectUri, State, Nonce, Challenge;
  };
  struct PendingCode {
    Authorization Request;
    ProviderUser User;
    std::int64_t ExpiresAt = 0;
  };
  struct Session {
    std::string ClientId;
    ProviderUser User;
  };

  void Discovery(httplib::Response& response) const;
  void Authorize(const httplib::Request& request, httplib::Response& response);
  void Token(const httplib::Request& request, httplib::Response& response);
  void Revoke(const httplib::Request& request, httplib::Response& response);
  std::string IssueCode(const Authorization& authorization, const ProviderUser& user);
  Result<std::string> IdTokenFor(const Session& session, const std::string& nonce) const;

  const RsaKey Key;
  const std::string KeyId;
  const std::optional<ProviderUser> AutoApprove;
  const Now Clock;
  std::string IssuerUrl;
  std::mutex Mutex;
  std::map<std::string, PendingCode> Codes;  // by code
  std::map<std::string, Session> Sessions;   // by the refresh token's digest
};

}  // namespace zr
