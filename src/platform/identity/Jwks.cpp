/*
 * Turns a published JSON key set into named RSA keys, looks them up and writes them out again.
 * Parse skips entries that are not for RS256 signatures, but one broken entry among the rest fails
 * the whole set.
 */
#include "platform/identity/Jwks.h"

#include "platform/json/JsonDocument.h"

namespace zr {

Result<Jwks> Jwks::Parse(std::string_view json) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{"the key set is " + document.ErrorMessage()};
  simdjson::dom::array keys;
  if (document.Value().Root()["keys"].get(keys)) return Error{"the key set has no \"keys\" list"};
  Jwks set;
  for (simdjson::dom::element entry : keys) {
    std::string_view kty, use, alg, kid, n, e;
    if (!entry.is_object() || entry["kty"].get(kty) || kty != "RSA") continue;
    // "use" and "alg" are optional: an entry is skipped only when a string is there and names
    // something else.
    if (!entry["use"].get(use) && use != "sig") continue;
    if (!entry["alg"].get(alg) && alg != "RS256") continue;
    // An absent "kid" is allowed and leaves the name empty.
    if (entry["kid"].error() != simdjson::NO_SUCH_FIELD && entry["kid"].get(kid)) {
      return Error{"a key of the set has a \"kid\" that is not a string"};
    }
    if (entry["n"].get(n) || entry["e"].get(e))
      return Error{"an RSA key of the set lacks \"n\" or \"e\""};
    // Only kept keys count, so skipped entries never use up the limit.
    if (set.Keys.size() >= kMaxKeys) return Error{"the key set holds too many keys"};
    Result<RsaKey> key = RsaKey::FromJwkNumbers(n, e);
    if (!key) return Error{key.ErrorMessage()};
    set.Keys.push_back({std::string(kid), std::move(key).Value()});
  }
  return set;
}

Jwks Jwks::Of(RsaKey key) {
  Jwks set;
  // The thumbprint is taken before the key is moved from.
  std::string kid = key.Thumbprint();
  set.Keys.push_back({std::move(kid), std::move(key)});
  return set;
}

const RsaKey* Jwks::Find(std::string_view kid) const {
  // Without a name, two or more keys would be ambiguous, so none is chosen.
  if (kid.empty()) return Keys.size() == 1 ? &Keys.front().Key : nullptr;
  for (const NamedKey& named : Keys) {
    if (named.Kid == kid) return &named.Key;
  }
  return nullptr;
}

std::string Jwks::ToJson() const {
  std::string json = "{\"keys\":[";
  for (size_t i = 0; i < Keys.size(); ++i) {
    if (i > 0) json += ",";
    json += Keys[i].Key.PublicJwk(Keys[i].Kid);
  }
  return json + "]}";
}

}  // namespace zr
