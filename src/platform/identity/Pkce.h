#pragma once
// Secrets made from the system's random source, and the PKCE pair of an authorization request
// (RFC 7636, method S256): the client keeps the verifier and sends only its digest.

#include <string>
#include <string_view>

namespace zr {

// `bytes` random bytes from OpenSSL's generator, base64url-encoded (32 bytes: 43 characters).
// Aborts when the generator fails: a guessable secret is worse than no program.
std::string RandomUrlToken(std::size_t bytes = 32);

// base64url(SHA-256(text)).
std::string Sha256Url(std::string_view text);

struct PkcePair {
  std::string Verifier;
  std::string Challenge;  // S256 of the verifier
};

PkcePair MakePkce();
std::string PkceChallengeS256(std::string_view verifier);

// Compares two secrets in a time that does not depend on where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace zr
