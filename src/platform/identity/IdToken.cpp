/*
 * Takes signed tokens apart, checks them and makes them. ReadJwt splits the text, decodes both
 * JSON parts and copies out the claims without judging them; VerifyIdToken builds on it, finds the
 * key, checks the signature and only then looks at the claims. SignIdToken goes the other way and
 * writes what ReadJwt can read. Absent claims travel as empty strings, empty lists or 0, and
 * VerifyIdToken decides which of them are refused.
 */
#include "platform/identity/IdToken.h"

#include <chrono>

#include "platform/identity/Base64Url.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonWriter.h"

namespace zr {

namespace {

// Decodes one part and requires a JSON object at its root, so the callers can look up fields
// directly. `what` names the part in the error text.
Result<JsonDocument> DecodePart(std::string_view part, const char* what) {
  Result<std::string> bytes = Base64UrlDecode(part);
  if (!bytes) return Error{std::string("the token's ") + what + " is not base64url"};
  Result<JsonDocument> document = JsonDocument::Parse(bytes.Value());
  if (!document || !document.Value().Root().is_object()) {
    return Error{std::string("the token's ") + what + " is not a JSON object"};
  }
  return document;
}

// A string claim; absent is empty, any other type is an error.
bool ReadString(simdjson::dom::element object, const char* name, std::string& out) {
  simdjson::dom::element value;
  if (object[name].get(value)) return true;
  std::string_view text;
  if (value.get(text)) return false;
  out = text;
  return true;
}

// An absent time leaves `out` as it was, which is 0 for fresh claims. A whole number too big for
// int64 but within uint64 becomes INT64_MAX; 1.5 or "12" is an error.
bool ReadTime(simdjson::dom::element object, const char* name, std::int64_t& out) {
  simdjson::dom::element value;
  if (object[name].get(value)) return true;
  if (std::int64_t whole; !value.get(whole)) {
    out = whole;
    return true;
  }
  if (std::uint64_t big; !value.get(big)) {
    out = INT64_MAX;
    return true;
  }
  return false;  // a fraction or anything else
}

}  // namespace

Result<Jwt> ReadJwt(std::string_view token) {
  // Checked before any decoding, so the size of the input bounds the work below.
  if (token.size() > kMaxIdTokenBytes) return Error{"the token is too long"};
  const size_t first = token.find('.');
  // A missing first dot is passed on as npos; npos + 1 would wrap to 0 and search from the start
  // again.
  const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return Error{"the token is not three dot-separated parts"};
  }
  Result<JsonDocument> header = DecodePart(token.substr(0, first), "header");
  if (!header) return Error{header.ErrorMessage()};
  // The middle part lies between the dots: in "aa.bbb.c" they are at 2 and 6, so it starts at 3
  // and has 6 - 2 - 1 = 3 characters.
  Result<JsonDocument> payload = DecodePart(token.substr(first + 1, second - first - 1), "payload");
  if (!payload) return Error{payload.ErrorMessage()};
  Result<std::string> signature = Base64UrlDecode(token.substr(second + 1));
  if (!signature) return Error{"the token's signature is not base64url"};

  Jwt jwt;
  // The signature covers the encoded text exactly as it arrived. Encoding the parsed JSON again
  // could change spacing or key order and break the match.
  jwt.SigningInput = token.substr(0, second);
  jwt.Signature = std::move(signature).Value();
  const simdjson::dom::element head = header.Value().Root();
  if (!ReadString(head, "alg", jwt.Algorithm) || jwt.Algorithm.empty())
    return Error{"the token names no algorithm"};
  if (!ReadString(head, "kid", jwt.KeyId)) return Error{"the token's key ID is not a string"};
  // Even an empty or null "crit" refuses the token, since no extension is understood here.
  if (head["crit"].error() != simdjson::NO_SUCH_FIELD)
    return Error{"the token has critical extensions"};

  const simdjson::dom::element body = payload.Value().Root();
  IdTokenClaims& claims = jwt.Claims;
  if (!ReadString(body, "iss", claims.Issuer) || !ReadString(body, "sub", claims.Subject) ||
      !ReadString(body, "nonce", claims.Nonce) || !ReadString(body, "name", claims.Name) ||
      !ReadString(body, "email", claims.Email) || !ReadString(body, "picture", claims.Picture)) {
    return Error{"a claim of the token is not a string"};
  }
  if (!ReadTime(body, "exp", claims.ExpiresAt) || !ReadTime(body, "iat", claims.IssuedAt)) {
    return Error{"a time of the token is not a whole number"};
  }
  simdjson::dom::element audience;
  // "aud" may be one string or a list of strings, and both end up in Audiences. A missing "aud" is
  // no error here and leaves the list empty.
  if (!body["aud"].get(audience)) {
    std::string_view one;
    simdjson::dom::array many;
    if (!audience.get(one)) {
      claims.Audiences.emplace_back(one);
    } else if (!audience.get(many)) {
      for (simdjson::dom::element item : many) {
        if (item.get(one)) return Error{"an audience of the token is not a string"};
        claims.Audiences.emplace_back(one);
      }
    } else {
      return Error{"the token's audience is not a string"};
    }
  }
  return jwt;
}

Result<IdTokenClaims> VerifyIdToken(std::string_view token, const Jwks& keys,
                                    const IdTokenCheck& check) {
  Result<Jwt> read = ReadJwt(token);
  if (!read) return Error{read.ErrorMessage()};
  Jwt& jwt = read.Value();
  if (jwt.Algorithm != "RS256") return Error{"the token is not signed with RS256"};
  // A token without a key ID is still accepted when the set holds exactly one key.
  const RsaKey* key = keys.Find(jwt.KeyId);
  if (key == nullptr) return Error{"the token is signed with a key the provider does not list"};
  if (!key->VerifyRs256(jwt.SigningInput, jwt.Signature))
    return Error{"the token's signature does not match"};

  const IdTokenClaims& claims = jwt.Claims;
  if (claims.Issuer != check.Issuer) return Error{"the token comes from another issuer"};
  if (claims.Subject.empty()) return Error{"the token names no user"};
  // One match between the two lists is enough. With no expected audiences any will do, but the
  // token must still name at least one.
  if (!check.Audiences.empty()) {
    bool ours = false;
    for (const std::string& audience : claims.Audiences) {
      for (const std::string& wanted : check.Audiences) ours = ours || audience == wanted;
    }
    if (!ours) return Error{"the token is meant for another client"};
  } else if (claims.Audiences.empty()) {
    return Error{"the token names no audience"};
  }
  // ReadTime leaves 0 for a missing "exp", so 0 is refused as no expiry.
  if (claims.ExpiresAt == 0) return Error{"the token has no expiry"};
  // The first comparison keeps the sum in the second from overflowing for expiries near INT64_MAX,
  // which count as not expired. With an expiry of 1000 and a leeway of 60, the token passes at
  // 1059 and is refused from 1060 on.
  if (claims.ExpiresAt < INT64_MAX - check.LeewaySeconds &&
      claims.ExpiresAt + check.LeewaySeconds <= check.Now) {
    return Error{"the token has expired"};
  }
  if (!check.Nonce.empty() && claims.Nonce != check.Nonce)
    return Error{"the token answers another sign-in"};
  return std::move(jwt.Claims);
}

Result<std::string> SignIdToken(const RsaKey& key, std::string_view kid,
                                const IdTokenClaims& claims) {
  JsonWriter header;
  header.BeginObject();
  header.Key("alg");
  header.String("RS256");
  header.Key("typ");
  header.String("JWT");
  header.Key("kid");
  header.String(kid);
  header.EndObject();

  JsonWriter body;
  body.BeginObject();
  body.Key("iss");
  body.String(claims.Issuer);
  body.Key("sub");
  body.String(claims.Subject);
  body.Key("aud");
  // A single audience is written as a plain string, any other number as a list; ReadJwt takes both
  // forms.
  if (claims.Audiences.size() == 1) {
    body.String(claims.Audiences.front());
  } else {
    body.BeginArray();
    for (const std::string& audience : claims.Audiences) body.String(audience);
    body.EndArray();
  }
  body.Key("exp");
  body.Int(claims.ExpiresAt);
  body.Key("iat");
  body.Int(claims.IssuedAt);
  for (auto [name, value] :
       {std::pair{"nonce", &claims.Nonce}, std::pair{"name", &claims.Name},
        std::pair{"email", &claims.Email}, std::pair{"picture", &claims.Picture}}) {
    if (value->empty()) continue;
    body.Key(name);
    body.String(*value);
  }
  body.EndObject();

  // This is the same "HEADER.PAYLOAD" text that ReadJwt keeps as SigningInput, so it must be
  // signed and sent unchanged.
  const std::string input = Base64UrlEncode(header.Text()) + "." + Base64UrlEncode(body.Text());
  Result<std::string> signature = key.SignRs256(input);
  if (!signature) return Error{signature.ErrorMessage()};
  return input + "." + Base64UrlEncode(signature.Value());
}

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t IdTokenExpiry(std::string_view token) {
  Result<Jwt> jwt = ReadJwt(token);
  // A readable token without "exp" gives 0 as well.
  return jwt ? jwt.Value().Claims.ExpiresAt : 0;
}

}  // namespace zr
