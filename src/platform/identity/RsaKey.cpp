/*
 * Wraps an OpenSSL RSA key for signing and checking RS256 and for publishing its public half as a
 * JWK. Keys come from Generate, from a PEM text or, public only, from the two numbers of a JWK;
 * LoadOrCreate combines the first two with a file. The Private flag given at construction decides
 * whether PrivatePem and SignRs256 work or return an Error. Thumbprint and PublicJwk both take
 * their numbers from Number, so they agree on the encoding.
 */
#include "platform/identity/RsaKey.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <vector>

#include "platform/identity/Base64Url.h"
#include "platform/identity/Pkce.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/Files.h"

namespace zr {

namespace {

// Makes the free function part of the type, so these pointers carry no extra data and early
// returns release what was made so far.
template <class T, void (*FreeFn)(T*)>
struct Deleter {
  void operator()(T* p) const { FreeFn(p); }
};
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using BnPtr = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using ParamBldPtr = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using ParamsPtr = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM, OSSL_PARAM_free>>;

// Reads the bytes as an unsigned big-endian number: "AQAB" decodes to 01 00 01, which is 65537.
// Bad base64url and empty text both give null.
BnPtr NumberOf(std::string_view base64url) {
  Result<std::string> bytes = Base64UrlDecode(base64url);
  if (!bytes || bytes.Value().empty()) return nullptr;
  const std::string& raw = bytes.Value();
  return BnPtr(BN_bin2bn(reinterpret_cast<const unsigned char*>(raw.data()),
                         static_cast<int>(raw.size()), nullptr));
}

}  // namespace

void RsaKey::Free::operator()(EVP_PKEY* key) const {
  EVP_PKEY_free(key);
}

Result<RsaKey> RsaKey::Generate(int bits) {
  EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned>(bits));
  // OpenSSL keeps its errors in a queue for each thread. Entries left behind could be taken for
  // the failure of a later, unrelated OpenSSL call on this thread, so the methods here empty it.
  ERR_clear_error();
  if (key == nullptr) return Error{"cannot make an RSA key"};
  return RsaKey(key, true);
}

Result<RsaKey> RsaKey::FromPrivatePem(std::string_view pem) {
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  ERR_clear_error();
  if (key == nullptr) return Error{"the key file holds no private key"};
  // The wrapper takes ownership before the checks, so the refusal below frees the key.
  RsaKey rsa(key, true);
  // A PEM text can also hold a private key of another kind, such as an elliptic curve key, which
  // parses without error.
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || rsa.Bits() < kMinBits) {
    return Error{"the key file holds no RSA key of at least 2048 bits"};
  }
  return rsa;
}

Result<RsaKey> RsaKey::FromJwkNumbers(std::string_view n, std::string_view e) {
  // Bound the work before any big number is made: 8192 bits are 1366 base64url characters.
  if (n.size() > (kMaxBits / 8 + 1) * 4 / 3 + 4 || e.size() > 12)
    return Error{"an RSA key of an unsupported size"};
  BnPtr modulus = NumberOf(n);
  BnPtr exponent = NumberOf(e);
  if (!modulus || !exponent) return Error{"an RSA key whose numbers are not base64url"};
  const int bits = BN_num_bits(modulus.get());
  if (bits < kMinBits || bits > kMaxBits) return Error{"an RSA key of an unsupported size"};
  // An exponent of 1 would make a signature equal to its padded message, and an even one cannot
  // belong to a working key. 3 (2 bits) and 65537 (17 bits) pass; the upper bound keeps
  // verification cheap.
  if (!BN_is_odd(exponent.get()) || BN_num_bits(exponent.get()) < 2 ||
      BN_num_bits(exponent.get()) > 33) {
    return Error{"an RSA key with an unusable exponent"};
  }
  ParamBldPtr build(OSSL_PARAM_BLD_new());
  // The builder only refers to these numbers until OSSL_PARAM_BLD_to_param copies them, so modulus
  // and exponent must live until then.
  if (!build || !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) ||
      !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get())) {
    return Error{"cannot build an RSA key"};
  }
  ParamsPtr params(OSSL_PARAM_BLD_to_param(build.get()));
  CtxPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  const bool made = params && context && EVP_PKEY_fromdata_init(context.get()) == 1 &&
                    EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) == 1;
  ERR_clear_error();
  if (!made || key == nullptr) return Error{"cannot build an RSA key"};
  return RsaKey(key, false);
}

Result<RsaKey> RsaKey::LoadOrCreate(const std::string& path, bool* created) {
  if (created != nullptr) *created = false;
  // A file that exists but cannot be read or parsed is an error and is not overwritten: a new key
  // in its place would lose the old one, and signatures made with that would no longer verify.
  if (FileExists(path)) {
    Result<std::string> pem = ReadWholeFile(path);
    if (!pem) return Error{pem.ErrorMessage()};
    Result<RsaKey> key = FromPrivatePem(pem.Value());
    OPENSSL_cleanse(pem.Value().data(), pem.Value().size());
    if (!key) return Error{path + ": " + key.ErrorMessage()};
    return key;
  }
  Result<RsaKey> key = Generate();
  if (!key) return key;
  Result<std::string> pem = key.Value().PrivatePem();
  if (!pem) return Error{pem.ErrorMessage()};
  Status written = ReplaceFile(path, pem.Value());  // private to the owner (0600)
  OPENSSL_cleanse(pem.Value().data(), pem.Value().size());
  // A key that was not saved is not handed out, since the next start would make a different one.
  // For the same reason `created` turns true only after the write.
  if (!written) return Error{written.ErrorMessage()};
  if (created != nullptr) *created = true;
  return key;
}

int RsaKey::Bits() const {
  return EVP_PKEY_get_bits(Key.get());
}

Result<std::string> RsaKey::PrivatePem() const {
  if (!Private) return Error{"a public key has no private part"};
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio ||
      PEM_write_bio_PrivateKey(bio.get(), Key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    ERR_clear_error();
    return Error{"cannot write the private key"};
  }
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  std::string pem(data, static_cast<size_t>(size));
  // The buffer belongs to the BIO and still holds the key in clear text, so it is wiped once the
  // copy is made.
  OPENSSL_cleanse(data, static_cast<size_t>(size));
  return pem;
}

Result<std::string> RsaKey::SignRs256(std::string_view data) const {
  if (!Private) return Error{"a public key cannot sign"};
  MdCtxPtr context(EVP_MD_CTX_new());
  size_t size = 0;
  // The first EVP_DigestSign has no output buffer and only reports the room needed, 256 bytes for
  // a 2048-bit key. The second one signs and sets the real length, to which the string is then
  // cut.
  if (!context ||
      EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, Key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &size,
                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
    ERR_clear_error();
    return Error{"cannot sign"};
  }
  std::string signature(size, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
    ERR_clear_error();
    return Error{"cannot sign"};
  }
  signature.resize(size);
  return signature;
}

bool RsaKey::VerifyRs256(std::string_view data, std::string_view signature) const {
  // PKCS #1 v1.5 signatures are exactly as long as the modulus.
  if (signature.size() != static_cast<size_t>((Bits() + 7) / 8)) return false;
  MdCtxPtr context(EVP_MD_CTX_new());
  const bool good =
      context &&
      EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, Key.get()) == 1 &&
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                       signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) == 1;
  ERR_clear_error();
  return good;
}

// Gives the number without leading zero bytes, as a JWK wants it, so one key has one text and one
// thumbprint. A failed lookup gives an empty string. OpenSSL allocates the number because the
// pointer starts as null, so it must be freed here.
std::string RsaKey::Number(const char* name) const {
  BIGNUM* number = nullptr;
  if (EVP_PKEY_get_bn_param(Key.get(), name, &number) != 1) {
    ERR_clear_error();
    return "";
  }
  BnPtr owned(number);
  std::string bytes(static_cast<size_t>(BN_num_bytes(number)), '\0');
  BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
  return Base64UrlEncode(bytes);
}

std::string RsaKey::Thumbprint() const {
  // The required members in lexical order, no spaces (RFC 7638).
  return Sha256Url("{\"e\":\"" + Number(OSSL_PKEY_PARAM_RSA_E) + "\",\"kty\":\"RSA\",\"n\":\"" +
                   Number(OSSL_PKEY_PARAM_RSA_N) + "\"}");
}

// Writes only the modulus and exponent of the key, so the result is public even when this object
// holds a private key.
std::string RsaKey::PublicJwk(std::string_view kid) const {
  JsonWriter json;
  json.BeginObject();
  json.Key("kty");
  json.String("RSA");
  json.Key("use");
  json.String("sig");
  json.Key("alg");
  json.String("RS256");
  json.Key("kid");
  json.String(kid);
  json.Key("n");
  json.String(Number(OSSL_PKEY_PARAM_RSA_N));
  json.Key("e");
  json.String(Number(OSSL_PKEY_PARAM_RSA_E));
  json.EndObject();
  return json.Take();
}

}  // namespace zr
