#pragma once
// An RSA key for RS256 signatures (RSASSA-PKCS1-v1_5 with SHA-256), on OpenSSL 3: a private
// key made here and kept in a PEM file (mode 0600), or a public key read from a JWK. Key
// material never appears in an error message.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace zr {

class RsaKey {
 public:
  // Moduli accepted from outside: weaker keys are refused, larger ones cost too much to check.
  static constexpr int kMinBits = 2048;
  static constexpr int kMaxBits = 8192;

  static Result<RsaKey> Generate(int bits = 2048);
  static Result<RsaKey> FromPrivatePem(std::string_view pem);
  // The JWK members n and e, base64url-encoded big-endian numbers.
  static Result<RsaKey> FromJwkNumbers(std::string_view n, std::string_view e);
  // Reads the key kept at path, or makes one and keeps it there (mode 0600).
  static Result<RsaKey> LoadOrCreate(const std::string& path, bool* created = nullptr);

  bool HasPrivate() const { return Private; }
  int Bits() const;
  Result<std::string> PrivatePem() const;

  Result<std::string> SignRs256(std::string_view data) const;
  bool VerifyRs256(std::string_view data, std::string_view signature) const;

  // {"kty":"RSA","use":"sig","alg":"RS256","kid":KID,"n":...,"e":...}
  std::string PublicJwk(std::string_view kid) const;
  // The RFC 7638 thumbprint of the public key: a stable key ID.
  std::string Thumbprint() const;

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const;
  };
  RsaKey(EVP_PKEY* key, bool has_private) : Key(key, Free{}), Private(has_private) {}
  std::string Number(const char* name) const;

  std::shared_ptr<EVP_PKEY> Key;
  bool Private = false;
};

}  // namespace zr
