#include <gtest/gtest.h>

#include "platform/identity/Base64Url.h"
#include "platform/identity/IdToken.h"
#include "platform/identity/Pkce.h"
#include "support/TokenForge.h"

namespace zr {
namespace {

using testing::HmacSignedToken;
using testing::RsaSignedToken;
using testing::TestKey;
using testing::UnsignedToken;

constexpr std::int64_t kNow = 1'800'000'000;
const std::string kIssuer = "http://127.0.0.1:8080";

std::string Header(const RsaKey& key, const std::string& alg = "RS256") {
  return "{\"alg\":\"" + alg + "\",\"typ\":\"JWT\",\"kid\":\"" + key.Thumbprint() + "\"}";
}

std::string Payload(const std::string& aud = "game", std::int64_t exp = kNow + 600,
                    const std::string& iss = kIssuer, const std::string& nonce = "n-1") {
  return "{\"iss\":\"" + iss + "\",\"sub\":\"user-1\",\"aud\":\"" + aud +
         "\",\"exp\":" + std::to_string(exp) + ",\"iat\":" + std::to_string(kNow) +
         ",\"nonce\":\"" + nonce + "\",\"name\":\"Alpha Beta\",\"email\":\"alpha@example.org\"}";
}

IdTokenCheck Check() {
  IdTokenCheck check;
  check.Issuer = kIssuer;
  check.Audiences = {"game"};
  check.Nonce = "n-1";
  check.Now = kNow;
  return check;
}

TEST(IdToken, SignedTokenChecksAndCarriesTheUser) {
  IdTokenClaims claims;
  claims.Issuer = kIssuer;
  claims.Subject = "user-1";
  claims.Audiences = {"game"};
  claims.ExpiresAt = kNow + 3600;
  claims.IssuedAt = kNow;
  claims.Nonce = "n-1";
  claims.Name = "Alpha Beta";
  claims.Email = "alpha@example.org";
  const RsaKey& key = TestKey(0);
  Result<std::string> token = SignIdToken(key, key.Thumbprint(), claims);
  ASSERT_TRUE(token);
  Result<IdTokenClaims> checked = VerifyIdToken(token.Value(), Jwks::Of(key), Check());
  ASSERT_TRUE(checked) << checked.ErrorMessage();
  EXPECT_EQ(checked.Value().Subject, "user-1");
  EXPECT_EQ(checked.Value().Name, "Alpha Beta");
  EXPECT_EQ(checked.Value().Email, "alpha@example.org");
  EXPECT_EQ(checked.Value().Picture, "");
  EXPECT_EQ(IdTokenExpiry(token.Value()), kNow + 3600);
}

struct Forgery {
  const char* Name;
  std::string (*Make)();
  const char* Why;
};

std::string PublicJwkText() {
  return TestKey(0).PublicJwk(TestKey(0).Thumbprint());
}

const Forgery kForgeries[] = {
    {"WrongKey", [] { return RsaSignedToken(TestKey(1), Header(TestKey(0)), Payload()); },
     "signature does not match"},
    {"UnlistedKey", [] { return RsaSignedToken(TestKey(1), Header(TestKey(1)), Payload()); },
     "does not list"},
    {"WrongAudience",
     [] { return RsaSignedToken(TestKey(0), Header(TestKey(0)), Payload("other")); },
     "another client"},
    {"Expired",
     [] { return RsaSignedToken(TestKey(0), Header(TestKey(0)), Payload("game", kNow - 61)); },
     "expired"},
    {"WrongIssuer",
     [] {
       return RsaSignedToken(TestKey(0), Header(TestKey(0)),
                             Payload("game", kNow + 60, "http://evil"));
     },
     "another issuer"},
    {"WrongNonce",
     [] {
       return RsaSignedToken(TestKey(0), Header(TestKey(0)),
                             Payload("game", kNow + 60, kIssuer, "n-2"));
     },
     "another sign-in"},
    {"AlgNone", [] { return UnsignedToken(Header(TestKey(0), "none"), Payload()); },
     "not signed with RS256"},
    {"Hs256WithThePublicJwk",
     [] { return HmacSignedToken(PublicJwkText(), Header(TestKey(0), "HS256"), Payload()); },
     "not signed with RS256"},
    {"Hs256WithThePublicPem",
     [] {
       return HmacSignedToken(TestKey(0).PrivatePem().Value(), Header(TestKey(0), "HS256"),
                              Payload());
     },
     "not signed with RS256"},
    {"PayloadSwapped",
     [] {
       const std::string good = RsaSignedToken(TestKey(0), Header(TestKey(0)), Payload());
       const std::string other =
           Base64UrlEncode(Payload("game", kNow + 60, kIssuer, "n-1").replace(0, 1, "{ "));
       const size_t first = good.find('.'), second = good.rfind('.');
       return good.substr(0, first + 1) + other + good.substr(second);
     },
     "signature does not match"},
    {"TwoParts", [] { return std::string("e30.e30"); }, "three dot-separated parts"},
    {"NoSubject",
     [] {
       return RsaSignedToken(TestKey(0), Header(TestKey(0)),
                             "{\"iss\":\"" + kIssuer + "\",\"aud\":\"game\",\"exp\":" +
                                 std::to_string(kNow + 60) + ",\"nonce\":\"n-1\"}");
     },
     "names no user"},
    {"FractionalExpiry",
     [] {
       return RsaSignedToken(
           TestKey(0), Header(TestKey(0)),
           "{\"iss\":\"" + kIssuer + "\",\"sub\":\"u\",\"aud\":\"game\",\"exp\":1.5e9}");
     },
     "not a whole number"},
};

class ForgedIdToken : public ::testing::TestWithParam<Forgery> {};

TEST_P(ForgedIdToken, IsRefusedWithoutQuotingIt) {
  const std::string token = GetParam().Make();
  Result<IdTokenClaims> checked = VerifyIdToken(token, Jwks::Of(TestKey(0)), Check());
  ASSERT_FALSE(checked);
  EXPECT_NE(checked.ErrorMessage().find(GetParam().Why), std::string::npos)
      << checked.ErrorMessage();
  for (size_t cut = 0; cut + 16 <= token.size(); cut += 16) {
    EXPECT_EQ(checked.ErrorMessage().find(token.substr(cut, 16)), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Forgeries, ForgedIdToken, ::testing::ValuesIn(kForgeries),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(IdToken, AudienceListAndLeeway) {
  const std::string payload =
      "{\"iss\":\"" + kIssuer +
      "\",\"sub\":\"u\",\"aud\":[\"x\",\"game\"],\"exp\":" + std::to_string(kNow - 30) +
      ",\"nonce\":\"n-1\"}";
  EXPECT_TRUE(VerifyIdToken(RsaSignedToken(TestKey(0), Header(TestKey(0)), payload),
                            Jwks::Of(TestKey(0)), Check()));
  IdTokenCheck any_audience = Check();
  any_audience.Audiences.clear();
  any_audience.Nonce.clear();
  EXPECT_TRUE(VerifyIdToken(
      RsaSignedToken(TestKey(0), Header(TestKey(0)), Payload("whoever", kNow + 60, kIssuer, "")),
      Jwks::Of(TestKey(0)), any_audience));
}

TEST(Base64Url, RoundTripsAndRefusesWhatNoEncoderWrites) {
  for (std::string bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                            std::string("\xff\x00\xfe", 3), std::string(100, '\x7f')}) {
    Result<std::string> back = Base64UrlDecode(Base64UrlEncode(bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.Value(), bytes);
  }
  EXPECT_EQ(Base64UrlEncode("\xfb\xff"), "-_8");
  for (const char* bad : {"Zm9v=", "Zm9v+", "Z", "Zh", "Zm8=", "a b"})
    EXPECT_FALSE(Base64UrlDecode(bad)) << bad;
}

TEST(Pkce, S256OfTheKnownVerifier) {
  // RFC 7636, appendix B.
  EXPECT_EQ(PkceChallengeS256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  const PkcePair one = MakePkce(), two = MakePkce();
  EXPECT_EQ(one.Verifier.size(), 43u);
  EXPECT_NE(one.Verifier, two.Verifier);
  EXPECT_EQ(one.Challenge, PkceChallengeS256(one.Verifier));
}

struct KeySetCase {
  const char* Name;
  std::string Json;
  bool Parses;
  size_t Keys;
};

std::string JwkMember(const std::string& name) {
  const std::string jwk = PublicJwkText();
  const size_t at = jwk.find("\"" + name + "\":\"") + name.size() + 4;
  return jwk.substr(at, jwk.find('"', at) - at);
}

class KeySets : public ::testing::TestWithParam<KeySetCase> {};

TEST_P(KeySets, ReadAsSigningKeysOnly) {
  Result<Jwks> set = Jwks::Parse(GetParam().Json);
  ASSERT_EQ(set.Ok(), GetParam().Parses) << (set ? "" : set.ErrorMessage());
  if (set) {
    EXPECT_EQ(set.Value().Size(), GetParam().Keys);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Jwks, KeySets,
    ::testing::Values(
        KeySetCase{"Published", Jwks::Of(TestKey(0)).ToJson(), true, 1},
        KeySetCase{
            "OtherTypesSkipped",
            "{\"keys\":[{\"kty\":\"EC\",\"crv\":\"P-256\"},{\"kty\":\"oct\",\"k\":\"c2VjcmV0\"},"
            "{\"kty\":\"RSA\",\"use\":\"enc\",\"n\":\"x\",\"e\":\"AQAB\"}]}",
            true, 0},
        KeySetCase{
            "SmallModulus",
            "{\"keys\":[{\"kty\":\"RSA\",\"n\":\"" + std::string(40, 'A') + "w\",\"e\":\"AQAB\"}]}",
            false, 0},
        KeySetCase{"EvenExponent",
                   "{\"keys\":[{\"kty\":\"RSA\",\"n\":\"" + JwkMember("n") + "\",\"e\":\"AQAC\"}]}",
                   false, 0},
        KeySetCase{"NoNumbers", "{\"keys\":[{\"kty\":\"RSA\"}]}", false, 0},
        KeySetCase{"NoKeysList", "{\"key\":[]}", false, 0},
        KeySetCase{"NotJson", "{\"keys\":[", false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RsaKey, KeptKeyReadsBackAsTheSameKey) {
  const RsaKey& key = TestKey(0);
  Result<RsaKey> again = RsaKey::FromPrivatePem(key.PrivatePem().Value());
  ASSERT_TRUE(again);
  EXPECT_EQ(again.Value().Thumbprint(), key.Thumbprint());
  const std::string signature = again.Value().SignRs256("data").Value();
  EXPECT_TRUE(key.VerifyRs256("data", signature));
  EXPECT_FALSE(key.VerifyRs256("date", signature));
  Result<RsaKey> public_only = RsaKey::FromJwkNumbers(JwkMember("n"), JwkMember("e"));
  ASSERT_TRUE(public_only);
  EXPECT_TRUE(public_only.Value().VerifyRs256("data", signature));
  EXPECT_FALSE(public_only.Value().SignRs256("data"));
  EXPECT_FALSE(
      RsaKey::FromPrivatePem("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
}

}  // namespace
}  // namespace zr
