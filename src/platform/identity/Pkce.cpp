/*
 * Makes random tokens and SHA-256 digests as base64url text, and compares secrets. MakePkce joins
 * the first two: the challenge is the digest of the verifier's encoded text, not of its raw bytes.
 */
#include "platform/identity/Pkce.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>

#include "platform/identity/Base64Url.h"

namespace zr {

std::string RandomUrlToken(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size())) != 1) {
    std::fputs("the system's random source failed\n", stderr);
    std::abort();
  }
  std::string token = Base64UrlEncode(raw);
  // The raw bytes are worth as much as the token, so they are wiped before their memory is freed.
  OPENSSL_cleanse(raw.data(), raw.size());
  return token;
}

std::string Sha256Url(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

PkcePair MakePkce() {
  PkcePair pair;
  pair.Verifier = RandomUrlToken(32);
  pair.Challenge = PkceChallengeS256(pair.Verifier);
  return pair;
}

std::string PkceChallengeS256(std::string_view verifier) {
  return Sha256Url(verifier);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads one length from both sides, so unequal lengths must leave first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zr
