#pragma once
// The ID tokens of local profiles: the claims as JSON, signed with HMAC-SHA256 under a key of
// 32 random bytes kept in the data folder ("local-accounts.key", mode 0600, made on first use).
// Only this device can make or check them; they live 10 minutes, long enough to reach the
// authentication side.
//
//   token  = "zl1." base64url(claims JSON) "." base64url(HMAC(key, "zl1." base64url(claims)))

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/storage/DataFolder.h"

namespace zr {

inline constexpr std::string_view kLocalTokenIssuer = "zerunda-local";
inline constexpr std::string_view kLocalKeyFileName = "local-accounts.key";

struct LocalClaims {
  std::string Subject;  // the user ID
  std::string Name;
  std::string Email;
  std::string Audience;  // the client ID the token was asked for
  std::int64_t IssuedAt = 0;
  std::int64_t Expires = 0;
};

class LocalTokens {
 public:
  static constexpr std::int64_t kLifetimeSeconds = 600;

  // The folder's key, or a new one written there; an error when neither works.
  static Result<LocalTokens> Open(const DataFolder& folder);
  // Seconds since 1970 by the system clock.
  static std::int64_t Now();
  // For tests: a fixed key.
  explicit LocalTokens(std::string key) : Key(std::move(key)) {}

  // Fills IssuedAt and Expires from `now` (seconds since 1970).
  std::string Issue(LocalClaims claims, std::int64_t now) const;
  // The claims of a token this key signed, not expired at `now`; why not, otherwise.
  Result<LocalClaims> Check(std::string_view token, std::int64_t now) const;

 private:
  std::string Signature(std::string_view signed_part) const;
  std::string Key;
};

}  // namespace zr
