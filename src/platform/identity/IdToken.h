#pragma once
// OpenID Connect ID tokens: compact JSON Web Tokens signed with RS256. Reading takes a token
// apart without trusting it; checking verifies the signature against a provider's keys and the
// claims against what the reader expects (issuer, audience, expiry, nonce). Only RS256 is ever
// accepted: "none", HMAC and every other algorithm are refused before any key is looked at.
// Error messages say what is wrong with a token and never quote it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/identity/Jwks.h"
#include "platform/identity/RsaKey.h"

namespace zr {

struct IdTokenClaims {
  std::string Issuer;
  std::string Subject;
  std::vector<std::string> Audiences;
  std::int64_t ExpiresAt = 0;  // seconds since 1970
  std::int64_t IssuedAt = 0;
  std::string Nonce;
  std::string Name;
  std::string Email;
  std::string Picture;
};

// A token taken apart, nothing checked but its form.
struct Jwt {
  std::string Algorithm;     // header "alg"
  std::string KeyId;         // header "kid", may be empty
  std::string SigningInput;  // "HEADER.PAYLOAD" as it came
  std::string Signature;     // the signature's bytes
  IdTokenClaims Claims;
};

inline constexpr size_t kMaxIdTokenBytes = 16 * 1024;

Result<Jwt> ReadJwt(std::string_view token);

struct IdTokenCheck {
  std::string Issuer;                  // must equal "iss"
  std::vector<std::string> Audiences;  // one of them must be in "aud"; empty: any audience
  std::string Nonce;                   // must equal "nonce" when not empty
  std::int64_t Now = 0;                // seconds since 1970
  std::int64_t LeewaySeconds = 60;     // clocks of two machines differ a little
};

Result<IdTokenClaims> VerifyIdToken(std::string_view token, const Jwks& keys,
                                    const IdTokenCheck& check);

// A signed token with these claims (the provider's side). Empty Nonce, Name, Email and
// Picture are left out.
Result<std::string> SignIdToken(const RsaKey& key, std::string_view kid,
                                const IdTokenClaims& claims);

// Seconds since 1970 on the system clock: token times are wall-clock times.
std::int64_t UnixNow();

// The claims' expiry without checking anything: for a client deciding whether to refresh the
// token it holds. 0 when the token cannot be read.
std::int64_t IdTokenExpiry(std::string_view token);

}  // namespace zr
