/*
 * Works out where a provider's discovery document lives and reads its JSON into an OidcDiscovery,
 * deciding on the way which addresses are acceptable. ReadDiscovery puts each endpoint it finds
 * through IsSafeProviderUrl, which leaves plain http to IsLoopbackHttpUrl. The first fault ends
 * the reading with an Error, so a caller gets a complete document or none.
 */
#include "platform/identity/OidcDiscovery.h"

#include "platform/identity/Pkce.h"
#include "platform/json/JsonDocument.h"

namespace zr {

namespace {

// URL parsers differ over spaces, control characters and backslashes, so these are refused before
// the prefix tests read a host. The unsigned char keeps bytes from 0x80 up from turning negative
// and passing for control characters.
bool HasUnsafeCharacters(std::string_view url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f || c == '\\') return true;
  }
  return false;
}

}  // namespace

std::string DiscoveryUrl(std::string_view issuer) {
  std::string base(issuer);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/.well-known/openid-configuration";
}

bool IsLoopbackHttpUrl(std::string_view url) {
  if (HasUnsafeCharacters(url)) return false;
  for (std::string_view host : {"http://127.0.0.1", "http://[::1]", "http://localhost"}) {
    if (url.substr(0, host.size()) != host) continue;
    std::string_view rest = url.substr(host.size());
    if (!rest.empty() && rest.front() == ':') {
      size_t digits = 1;
      while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
      // The count includes the colon: ":8080" gives 5, a bare ":" gives 1 and is refused, and so
      // are six or more digits.
      if (digits == 1 || digits > 6) return false;
      rest.remove_prefix(digits);
    }
    // Nothing may follow the host but a path: "http://127.0.0.1@evil" names another host.
    return rest.empty() || rest.front() == '/';
  }
  return false;
}

bool IsSafeProviderUrl(std::string_view url) {
  if (HasUnsafeCharacters(url)) return false;
  if (url.substr(0, 8) == "https://") return url.size() > 8 && url[8] != '/';
  return IsLoopbackHttpUrl(url);
}

Result<OidcDiscovery> ReadDiscovery(std::string_view json, std::string_view expected_issuer) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document || !document.Value().Root().is_object())
    return Error{"the discovery document is not a JSON object"};
  const simdjson::dom::element root = document.Value().Root();
  OidcDiscovery discovery;
  for (auto [name, out, required] :
       {std::tuple{"issuer", &discovery.Issuer, true},
        std::tuple{"authorization_endpoint", &discovery.AuthorizationEndpoint, true},
        std::tuple{"token_endpoint", &discovery.TokenEndpoint, true},
        std::tuple{"jwks_uri", &discovery.JwksUri, true},
        std::tuple{"revocation_endpoint", &discovery.RevocationEndpoint, false}}) {
    std::string_view value;
    // A missing member and one that is not a string both land here, so an optional endpoint of the
    // wrong type is left empty.
    if (root[name].get(value)) {
      if (required) return Error{std::string("the discovery document has no \"") + name + "\""};
      continue;
    }
    if (std::string_view(name) != "issuer" && !IsSafeProviderUrl(value)) {
      return Error{std::string("the provider's \"") + name +
                   "\" is neither https nor on this machine"};
    }
    *out = value;
  }
  if (discovery.Issuer != expected_issuer)
    return Error{"the discovery document names another issuer"};
  return discovery;
}

std::string TrustedUserId(std::string_view issuer, std::string_view subject) {
  std::string both(issuer);
  // The separator keeps pairs apart: without it "ab" + "c" and "a" + "bc" would hash to one ID.
  both.push_back('\n');
  both += subject;
  return Sha256Url(both);
}

}  // namespace zr
