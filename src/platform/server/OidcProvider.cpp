/*
 * Signs people in and hands their clients ID tokens in two steps: /authorize ends in a redirect
 * carrying a short-lived code, and /token trades that code for a signed ID token and a refresh
 * token. Codes keeps what the first step learned until the second asks for it, and Sessions keeps
 * what a refresh token stands for. Both maps are reached from several worker threads, so they are
 * touched only under Mutex. They live in memory, so a restart forgets pending codes and refresh
 * tokens. The issuer address is read without a lock and goes into both the discovery document and
 * the tokens.
 */
#include "platform/server/OidcProvider.h"

#include <httplib.h>

#include "platform/identity/IdToken.h"
#include "platform/identity/OidcDiscovery.h"
#include "platform/identity/Pkce.h"
#include "platform/json/JsonWriter.h"

namespace zr {

namespace {

constexpr const char* kJson = "application/json";
constexpr size_t kMaxFieldBytes = 512;

// The limit counts bytes, not characters, and bytes from 0x80 up pass, so UTF-8 names are
// accepted: "é" uses two of the bytes allowed. Empty text fails, so an optional field must be
// tested for emptiness first, as Authorize does with the nonce.
bool PlainText(std::string_view text, size_t max_bytes) {
  if (text.empty() || text.size() > max_bytes) return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Checks the shape only: "a@b" passes, while "@b" and "a@" fail because a side of the first @ is
// empty. Testing for npos before computing at + 1 matters, since npos + 1 wraps to 0.
bool LooksLikeEmail(std::string_view email) {
  const size_t at = email.find('@');
  return PlainText(email, 254) && at != std::string_view::npos && at > 0 && at + 1 < email.size() &&
         email.find(' ') == std::string_view::npos && email.find('<') == std::string_view::npos &&
         email.find('>') == std::string_view::npos;
}

// Escapes both kinds of quote as well, so the result fits inside a quoted attribute and not just
// between tags. The login form needs this: a state of a"b becomes a&quot;b instead of ending its
// value attribute early.
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Keeps the characters a URL never needs to escape and writes each other byte as % and two hex
// digits. A space (0x20) takes kHex[2] and kHex[0] and becomes "%20"; an & inside a state becomes
// "%26" and cannot begin a new parameter. The bytes are unsigned so that isalnum and the shift
// below get values from 0 to 255.
std::string QueryEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// A client's redirect address may carry a query of its own: ".../cb" gets "?code=..." but
// ".../cb?x=1" gets "&code=...". The query is appended as it stands, so its values must be encoded
// beforehand.
std::string WithQuery(const std::string& redirect_uri, const std::string& query) {
  return redirect_uri + (redirect_uri.find('?') == std::string::npos ? "?" : "&") + query;
}

void SendOAuthError(httplib::Response& response, int status, const char* error,
                    std::string_view description) {
  JsonWriter json;
  json.BeginObject();
  json.Key("error");
  json.String(error);
  json.Key("error_description");
  json.String(description);
  json.EndObject();
  response.status = status;
  response.set_header("Cache-Control", "no-store");
  response.set_content(json.Take(), kJson);
}

// The title is escaped here but the body goes in as raw HTML, so callers must escape whatever they
// put in it from a request.
void SendPage(httplib::Response& response, int status, const std::string& title,
              const std::string& body) {
  response.status = status;
  response.set_header("Cache-Control", "no-store");
  // No script may run on these pages and forms may post only to this server. The style exception
  // is needed because the page's own style block would otherwise be dropped by default-src 'none'.
  response.set_header("Content-Security-Policy",
                      "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  response.set_header("X-Frame-Options", "DENY");
  response.set_content(
      "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscaped(title) +
          "</title><style>body{font-family:sans-serif;max-width:24em;margin:3em auto}"
          "label,input,button{display:block;margin:.5em 0}</style></head><body>" +
          body + "</body></html>",
      "text/html; charset=utf-8");
}

}  // namespace

// Splits at the last '<', so a name may hold one itself. The login form's two fields are joined
// into this same notation, so typed users and the auto-approved one obey the same limits.
Result<ProviderUser> ParseProviderUser(std::string_view text) {
  const size_t open = text.rfind('<');
  if (open == std::string_view::npos || text.empty() || text.back() != '>') {
    return Error{"a user is written \"NAME <EMAIL>\""};
  }
  std::string_view name = text.substr(0, open);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // Drops both brackets: in "Ann <a@b>" the size is 9 and open is 4, so 9 - 4 - 2 = 3 characters
  // from position 5 give "a@b".
  std::string_view email = text.substr(open + 1, text.size() - open - 2);
  if (!PlainText(name, 100))
    return Error{"the user's name is empty, too long or holds control characters"};
  if (!LooksLikeEmail(email)) return Error{"the user's e-mail address is not an address"};
  return ProviderUser{std::string(name), std::string(email)};
}

// KeyId is computed from the member Key, since the parameter has already been moved from. This
// relies on Key being declared before KeyId, because members are initialised in declaration order.
OidcProvider::OidcProvider(RsaKey key, std::optional<ProviderUser> auto_approve, Now now)
    : Key(std::move(key)),
      KeyId(Key.Thumbprint()),
      AutoApprove(std::move(auto_approve)),
      Clock(now ? std::move(now) : Now(UnixNow)) {}

std::string OidcProvider::SubjectOf(std::string_view email) {
  std::string lower(email);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Sha256Url("zerunda-user\n" + lower);
}

// The handlers capture this, so the provider must outlive the server's use of them. GET and POST
// /authorize share one method, which tells them apart by request.method.
void OidcProvider::Register(httplib::Server& http) {
  http.Get("/.well-known/openid-configuration",
           [this](const httplib::Request&, httplib::Response& response) { Discovery(response); });
  http.Get("/authorize", [this](const httplib::Request& request, httplib::Response& response) {
    Authorize(request, response);
  });
  http.Post("/authorize", [this](const httplib::Request& request, httplib::Response& response) {
    Authorize(request, response);
  });
  http.Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
    Token(request, response);
  });
  http.Get("/jwks", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(Keys().ToJson(), kJson);
  });
  http.Post("/revoke", [this](const httplib::Request& request, httplib::Response& response) {
    Revoke(request, response);
  });
}

// The lists promise what Authorize and Token check, so a change to one side needs the same change
// to the other. "none" says that clients hold no secret; PKCE ties the code to its client instead.
void OidcProvider::Discovery(httplib::Response& response) const {
  JsonWriter json;
  json.BeginObject();
  auto text = [&json](const char* key, const std::string& value) {
    json.Key(key);
    json.String(value);
  };
  auto list = [&json](const char* key, std::initializer_list<const char*> values) {
    json.Key(key);
    json.BeginArray();
    for (const char* value : values) json.String(value);
    json.EndArray();
  };
  text("issuer", IssuerUrl);
  text("authorization_endpoint", IssuerUrl + "/authorize");
  text("token_endpoint", IssuerUrl + "/token");
  text("jwks_uri", IssuerUrl + "/jwks");
  text("revocation_endpoint", IssuerUrl + "/revoke");
  list("response_types_supported", {"code"});
  list("grant_types_supported", {"authorization_code", "refresh_token"});
  list("subject_types_supported", {"public"});
  list("id_token_signing_alg_values_supported", {"RS256"});
  list("code_challenge_methods_supported", {"S256"});
  list("token_endpoint_auth_methods_supported", {"none"});
  list("scopes_supported", {"openid", "email", "profile"});
  json.EndObject();
  response.set_content(json.Take(), kJson);
}

// Runs the same checks for the first visit and for the posted form, because the form's hidden
// fields come back from the browser and may have changed. Until the client ID and redirect address
// pass, faults are shown as a page; after that they go to the client by redirect.
void OidcProvider::Authorize(const httplib::Request& request, httplib::Response& response) {
  auto param = [&request](const char* name) { return request.get_param_value(name); };
  // The values must follow the order of Authorization's fields. A missing parameter reads as an
  // empty string, which the checks below refuse wherever the field is required.
  Authorization authorization{param("client_id"), param("redirect_uri"), param("state"),
                              param("nonce"), param("code_challenge")};
  // Without a client and a loopback address to send the answer to, nothing may be redirected.
  if (!PlainText(authorization.ClientId, 200) || !IsLoopbackHttpUrl(authorization.RedirectUri) ||
      authorization.RedirectUri.size() > kMaxFieldBytes) {
    SendPage(response, 400, "Sign-in refused",
             "<h1>Sign-in refused</h1><p>The program asking to sign in gave no client ID or a "
             "redirect address "
             "that is not on this machine (http://127.0.0.1:PORT/...).</p>");
    return;
  }
  // Usable only once the redirect address has been accepted. It may echo a state that has not been
  // checked yet, which is why the state is encoded.
  auto refuse = [&](const char* error, const char* why) {
    response.set_redirect(
        WithQuery(authorization.RedirectUri, std::string("error=") + error +
                                                 "&error_description=" + QueryEncoded(why) +
                                                 "&state=" + QueryEncoded(authorization.State)));
  };
  if (param("response_type") != "code")
    return refuse("unsupported_response_type", "only the code flow is served");
  if (param("scope").find("openid") == std::string::npos)
    return refuse("invalid_scope", "the openid scope is needed");
  if (!PlainText(authorization.State, kMaxFieldBytes))
    return refuse("invalid_request", "state is required");
  if (!authorization.Nonce.empty() && !PlainText(authorization.Nonce, kMaxFieldBytes)) {
    return refuse("invalid_request", "the nonce is not plain text");
  }
  // An S256 challenge is a 32-byte SHA-256 digest in unpadded base64url: 256 bits at 6 per
  // character round up to 43 characters.
  if (param("code_challenge_method") != "S256" || authorization.Challenge.size() != 43) {
    return refuse("invalid_request", "PKCE with S256 is required");
  }

  ProviderUser user;
  if (AutoApprove) {
    user = *AutoApprove;
  } else if (request.method == "POST") {
    // Anything but "approve" counts as cancelling, a missing field included.
    if (param("decision") != "approve")
      return refuse("access_denied", "the user cancelled the sign-in");
    Result<ProviderUser> typed = ParseProviderUser(param("name") + " <" + param("email") + ">");
    if (!typed) {
      SendPage(response, 400, "Sign-in refused",
               "<h1>Sign-in refused</h1><p>" + HtmlEscaped(typed.ErrorMessage()) + "</p>");
      return;
    }
    user = std::move(typed).Value();
  } else {
    // Nothing is stored while the login page is open; the form itself carries the request back. A
    // parameter that Authorize newly reads must be added to this list too, or it will be empty on
    // the POST.
    std::string hidden;
    for (const char* name : {"client_id", "redirect_uri", "state", "nonce", "code_challenge",
                             "code_challenge_method", "scope", "response_type"}) {
      hidden += "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" +
                HtmlEscaped(param(name)) + "\">";
    }
    SendPage(
        response, 200, "Sign in",
        "<h1>Sign in</h1><p>" + HtmlEscaped(authorization.ClientId) +
            " asks who you are.</p><form method=\"post\" action=\"/authorize\">" + hidden +
            "<label>Display name<input name=\"name\" maxlength=\"100\" required></label>"
            "<label>E-mail<input name=\"email\" type=\"email\" maxlength=\"254\" required></label>"
            "<button name=\"decision\" value=\"approve\">Sign in</button>"
            "<button name=\"decision\" value=\"cancel\" formnovalidate>Cancel</button></form>");
    return;
  }
  // Only an approved sign-in gets here, so refused and abandoned ones leave no code behind.
  const std::string code = IssueCode(authorization, user);
  response.set_redirect(WithQuery(authorization.RedirectUri,
                                  "code=" + code + "&state=" + QueryEncoded(authorization.State)));
}

std::string OidcProvider::IssueCode(const Authorization& authorization, const ProviderUser& user) {
  std::string code = RandomUrlToken(32);
  const std::int64_t now = Clock();
  std::lock_guard lock(Mutex);
  // Each new code sweeps out the expired ones, so no timer is needed. A code issued at 1000
  // expires at 1060 and goes with the first code issued from then on.
  std::erase_if(Codes, [now](const auto& entry) { return entry.second.ExpiresAt <= now; });
  Codes[code] = PendingCode{authorization, user, now + kCodeSeconds};
  return code;
}

// Reads the clock once, so the lifetime is exactly kIdTokenSeconds. It touches neither map and can
// run without Mutex.
Result<std::string> OidcProvider::IdTokenFor(const Session& session,
                                             const std::string& nonce) const {
  IdTokenClaims claims;
  claims.Issuer = IssuerUrl;
  claims.Subject = SubjectOf(session.User.Email);
  claims.Audiences = {session.ClientId};
  claims.IssuedAt = Clock();
  claims.ExpiresAt = claims.IssuedAt + kIdTokenSeconds;
  claims.Nonce = nonce;
  claims.Name = session.User.Name;
  claims.Email = session.User.Email;
  return SignIdToken(Key, KeyId, claims);
}

// Each grant fills in the session and the refresh token, and the answer is then built in one
// place. The nonce stays empty for a refresh.
void OidcProvider::Token(const httplib::Request& request, httplib::Response& response) {
  auto param = [&request](const char* name) { return request.get_param_value(name); };
  const std::string grant = param("grant_type");
  const std::string client_id = param("client_id");
  Session session;
  std::string nonce, refresh_token;
  if (grant == "authorization_code") {
    PendingCode pending;
    {
      // The inner block releases Mutex before it is locked again further down; std::mutex is not
      // recursive, so holding it throughout would deadlock. Finding and erasing under one lock
      // lets just one of two simultaneous requests have the code.
      std::lock_guard lock(Mutex);
      auto found = Codes.find(param("code"));
      if (found == Codes.end())
        return SendOAuthError(response, 400, "invalid_grant", "unknown or used code");
      pending = std::move(found->second);
      Codes.erase(found);  // once only, whatever follows
    }
    if (pending.ExpiresAt <= Clock())
      return SendOAuthError(response, 400, "invalid_grant", "the code has expired");
    if (pending.Request.ClientId != client_id ||
        pending.Request.RedirectUri != param("redirect_uri")) {
      return SendOAuthError(response, 400, "invalid_grant",
                            "the code was given to another client or address");
    }
    // Hashing the verifier must give the challenge sent to /authorize, so someone who only caught
    // the code in the redirect cannot redeem it.
    if (!SecretsEqual(PkceChallengeS256(param("code_verifier")), pending.Request.Challenge)) {
      return SendOAuthError(response, 400, "invalid_grant",
                            "the code verifier does not match the challenge");
    }
    session = Session{client_id, pending.User};
    nonce = pending.Request.Nonce;
    refresh_token = RandomUrlToken(32);
    std::lock_guard lock(Mutex);
    // The map key is the digest; the token itself goes only to the client.
    Sessions[Sha256Url(refresh_token)] = session;
  } else if (grant == "refresh_token") {
    refresh_token = param("refresh_token");
    std::lock_guard lock(Mutex);
    auto found = Sessions.find(Sha256Url(refresh_token));
    if (found == Sessions.end() || found->second.ClientId != client_id) {
      return SendOAuthError(response, 400, "invalid_grant", "unknown or revoked refresh token");
    }
    // Copied while the lock is held, since a revocation could erase the entry afterwards. The
    // refresh token stays valid and is returned unchanged.
    session = found->second;
  } else {
    return SendOAuthError(response, 400, "unsupported_grant_type",
                          "authorization_code or refresh_token");
  }
  // Both branches have released Mutex by now, so signing does not hold up other requests.
  Result<std::string> id_token = IdTokenFor(session, nonce);
  if (!id_token) return SendOAuthError(response, 500, "server_error", "cannot sign the ID token");
  JsonWriter json;
  json.BeginObject();
  // The ID token doubles as the access token, so expires_in holds for both.
  json.Key("access_token");
  json.String(id_token.Value());
  json.Key("token_type");
  json.String("Bearer");
  json.Key("expires_in");
  json.Int(kIdTokenSeconds);
  json.Key("id_token");
  json.String(id_token.Value());
  json.Key("refresh_token");
  json.String(refresh_token);
  json.Key("scope");
  json.String("openid email profile");
  json.EndObject();
  response.set_header("Cache-Control", "no-store");
  response.set_content(json.Take(), kJson);
}

void OidcProvider::Revoke(const httplib::Request& request, httplib::Response& response) {
  // RFC 7009: an unknown token is no error.
  std::lock_guard lock(Mutex);
  // Stops further refreshes; ID tokens already issued run until their own expiry.
  Sessions.erase(Sha256Url(request.get_param_value("token")));
  response.status = 200;
}

}  // namespace zr
