#pragma once
// An OpenID Connect provider's discovery document (/.well-known/openid-configuration), read
// for what a native app and a relying server need. Addresses are accepted only over https, or
// plain http to this machine: keys or tokens fetched in the clear from elsewhere could be
// anyone's.

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

struct OidcDiscovery {
  std::string Issuer;
  std::string AuthorizationEndpoint;
  std::string TokenEndpoint;
  std::string JwksUri;
  std::string RevocationEndpoint;  // may be empty: the provider revokes nothing
};

// The document's address for an issuer ("https://id.example/" -> ".../.well-known/...").
std::string DiscoveryUrl(std::string_view issuer);
// https://HOST..., or http://127.0.0.1, http://[::1] or http://localhost with any port.
bool IsSafeProviderUrl(std::string_view url);
// A loopback http address: http://127.0.0.1, http://[::1] or http://localhost, any port/path.
bool IsLoopbackHttpUrl(std::string_view url);

// The document must name the expected issuer exactly, and every endpoint must be safe.
Result<OidcDiscovery> ReadDiscovery(std::string_view json, std::string_view expected_issuer);

// The user ID that a relying server gives a user of another provider: key-safe, and the same
// for the same issuer and subject everywhere.
std::string TrustedUserId(std::string_view issuer, std::string_view subject);

}  // namespace zr
