/*
 * Makes and checks signed tokens with one secret key. Open gets the key from the data folder, or
 * makes and stores one; Issue encodes the claims and appends what Signature computes over the
 * prefix and the encoded claims. Check computes the same signature before it decodes or parses the
 * claims, so JSON that the key did not sign does not reach the parser. Issue and Check take the
 * time as an argument and do not read the clock themselves.
 */
#include "platform/identity/LocalTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <chrono>

#include "platform/identity/Base64Url.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Log.h"

namespace zr {
namespace {

constexpr std::string_view kPrefix = "zl1.";
constexpr std::size_t kKeyBytes = 32;

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : bytes) {
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

// Takes lower-case digits only, as Hex writes them: 3f gives 3 << 4 | 15, which is 63. An odd
// length or another character gives nothing.
std::optional<std::string> FromHex(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (text.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high << 4 | low));
  }
  return out;
}

// Open needs this: the file holds 64 digits and a line feed, and FromHex would refuse 65
// characters as an odd length.
std::string_view TrimLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::int64_t LocalTokens::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Result<LocalTokens> LocalTokens::Open(const DataFolder& folder) {
  if (folder.Exists(kLocalKeyFileName)) {
    Result<std::string> text = folder.Read(kLocalKeyFileName);
    if (text) {
      std::optional<std::string> key = FromHex(TrimLine(text.Value()));
      if (key && key->size() == kKeyBytes) return LocalTokens(std::move(*key));
    }
    // Only tokens in flight depend on the key: a new one costs nothing but those.
    log::Error("the local profiles' key was not usable: a new one is made");
  }
  std::string key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1)
    return Error{"no random bytes for the local profiles' key"};
  // Stored before it is used: a key that was not kept would sign tokens that the next Open could
  // not check, so a failed write ends the call.
  Status written = folder.Write(kLocalKeyFileName, Hex(key) + "\n");
  if (!written) return Error{"the local profiles' key was not kept: " + written.ErrorMessage()};
  return LocalTokens(std::move(key));
}

std::string LocalTokens::Signature(std::string_view signed_part) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), Key.data(), static_cast<int>(Key.size()),
       reinterpret_cast<const unsigned char*>(signed_part.data()), signed_part.size(), digest,
       &length);
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string LocalTokens::Issue(LocalClaims claims, std::int64_t now) const {
  JsonWriter json;
  json.BeginObject();
  json.Key("iss");
  json.String(kLocalTokenIssuer);
  json.Key("sub");
  json.String(claims.Subject);
  json.Key("aud");
  json.String(claims.Audience);
  json.Key("name");
  json.String(claims.Name);
  json.Key("email");
  json.String(claims.Email);
  json.Key("iat");
  json.Int(now);
  json.Key("exp");
  json.Int(now + kLifetimeSeconds);
  json.EndObject();
  // The signature covers the encoded text, prefix included, so Check can verify the token as it
  // arrives, without building the JSON again.
  const std::string signed_part = std::string(kPrefix) + Base64UrlEncode(json.Text());
  return signed_part + "." + Base64UrlEncode(Signature(signed_part));
}

Result<LocalClaims> LocalTokens::Check(std::string_view token, std::int64_t now) const {
  if (!token.starts_with(kPrefix)) return Error{"not a token of this device"};
  // In zl1.abc.def the last dot is at 7, so zl1.abc is the signed part and def the signature. With
  // no second dot the prefix's own is found, at 3, which is below the prefix length 4.
  const std::size_t dot = token.rfind('.');
  if (dot < kPrefix.size()) return Error{"not a token of this device"};
  const std::string_view signed_part = token.substr(0, dot);
  Result<std::string> signature = Base64UrlDecode(token.substr(dot + 1));
  const std::string expected = Signature(signed_part);
  // The sizes are compared first because CRYPTO_memcmp reads expected.size() bytes of both; its
  // time does not depend on where they differ.
  if (!signature || signature.Value().size() != expected.size() ||
      CRYPTO_memcmp(signature.Value().data(), expected.data(), expected.size()) != 0)
    return Error{"the token's signature does not match"};
  Result<std::string> payload = Base64UrlDecode(signed_part.substr(kPrefix.size()));
  if (!payload) return Error{"the token's claims are not readable"};
  Result<JsonDocument> document = JsonDocument::Parse(payload.Value());
  if (!document) return Error{"the token's claims are not readable"};
  simdjson::dom::element root = document.Value().Root();
  LocalClaims claims;
  std::string_view issuer, subject, audience, name, email;
  if (root["iss"].get(issuer) || root["sub"].get(subject) || root["aud"].get(audience) ||
      root["name"].get(name) || root["email"].get(email) || root["iat"].get(claims.IssuedAt) ||
      root["exp"].get(claims.Expires))
    return Error{"the token's claims are not complete"};
  if (issuer != kLocalTokenIssuer) return Error{"the token is not of this device"};
  // The end is exclusive: a token issued at 1000 expires at 1600, so it passes at 1599 and fails
  // at 1600.
  if (now >= claims.Expires) return Error{"the token has expired"};
  // The views point into the parsed document, which ends with this call, so the claims take
  // copies.
  claims.Subject = subject;
  claims.Audience = audience;
  claims.Name = name;
  claims.Email = email;
  return claims;
}

}  // namespace zr
