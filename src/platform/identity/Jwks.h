#pragma once
// A provider's published signing keys (a JWK Set, RFC 7517), as far as ID tokens need them:
// the RSA keys meant for signatures with RS256. Keys of other types or uses are skipped; a set
// that is not JSON, or keys whose numbers do not make an RSA key, make no set at all.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/identity/RsaKey.h"

namespace zr {

class Jwks {
 public:
  static constexpr size_t kMaxKeys = 32;

  static Result<Jwks> Parse(std::string_view json);
  // One key, named by its thumbprint.
  static Jwks Of(RsaKey key);

  // The key named kid; with an empty kid, the only key of the set. Null when there is none.
  const RsaKey* Find(std::string_view kid) const;
  size_t Size() const { return Keys.size(); }
  // {"keys":[...]} with every key's public part.
  std::string ToJson() const;

 private:
  struct NamedKey {
    std::string Kid;
    RsaKey Key;
  };
  std::vector<NamedKey> Keys;
};

}  // namespace zr
