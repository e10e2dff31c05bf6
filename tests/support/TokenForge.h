#pragma once
// Tokens made the way an attacker would: any header and payload, signed with any key, with
// HMAC over any secret, or not signed at all. For the tests of everything that checks tokens.

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

#include "platform/identity/Base64Url.h"
#include "platform/identity/RsaKey.h"

namespace zr::testing {

inline std::string UnsignedToken(const std::string& header, const std::string& payload) {
  return Base64UrlEncode(header) + "." + Base64UrlEncode(payload) + ".";
}

inline std::string RsaSignedToken(const RsaKey& key, const std::string& header,
                                  const std::string& payload) {
  const std::string input = Base64UrlEncode(header) + "." + Base64UrlEncode(payload);
  return input + "." + Base64UrlEncode(key.SignRs256(input).Value());
}

// HS256 with a secret that a verifier might mistake for a key: the classic confusion attack.
inline std::string HmacSignedToken(const std::string& secret, const std::string& header,
                                   const std::string& payload) {
  const std::string input = Base64UrlEncode(header) + "." + Base64UrlEncode(payload);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(input.data()), input.size(), mac, &size);
  return input + "." + Base64UrlEncode(std::string(reinterpret_cast<const char*>(mac), size));
}

// One RSA key per test program: making keys is slow.
inline const RsaKey& TestKey(int which) {
  static const RsaKey first = RsaKey::Generate().Value();
  static const RsaKey second = RsaKey::Generate().Value();
  return which == 0 ? first : second;
}

}  // namespace zr::testing
