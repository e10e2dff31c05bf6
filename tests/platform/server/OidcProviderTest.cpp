#include <gtest/gtest.h>

#include "platform/identity/OidcDiscovery.h"
#include "platform/identity/Pkce.h"
#include "platform/json/JsonDocument.h"
#include "platform/server/OidcProvider.h"
#include "platform/server/ServedProvider.h"

namespace zr {
namespace {

using testing::ServedProvider;

const std::string kRedirect = "http://127.0.0.1:5555/callback";

struct Authorize {
  std::string ClientId = "game";
  std::string RedirectUri = kRedirect;
  std::string State = "state-1";
  std::string Nonce = "nonce-1";
  PkcePair Pkce = MakePkce();
  std::string Method = "S256";

  httplib::Params Params() const {
    return {{"response_type", "code"},
            {"client_id", ClientId},
            {"redirect_uri", RedirectUri},
            {"scope", "openid email profile"},
            {"state", State},
            {"nonce", Nonce},
            {"code_challenge", Pkce.Challenge},
            {"code_challenge_method", Method}};
  }
};

// The query parameter of a redirect address.
std::string QueryValue(const std::string& url, const std::string& name) {
  const size_t query = url.find('?');
  if (query == std::string::npos) return "";
  httplib::Params params;
  httplib::detail::parse_query_text(url.substr(query + 1), params);
  auto found = params.find(name);
  return found == params.end() ? "" : found->second;
}

class ProviderFlow : public ::testing::Test {
 protected:
  // The redirect the browser is sent to, or "" when there is none.
  std::string AuthorizeRedirect(const Authorize& request) {
    httplib::Result result = Served.Client->Get("/authorize", request.Params(), httplib::Headers{});
    if (!result || result->status != 302) return "";
    return result->get_header_value("Location");
  }
  httplib::Result Token(httplib::Params form) { return Served.Client->Post("/token", form); }
  httplib::Result Exchange(const Authorize& request, const std::string& code,
                           const std::string& verifier) {
    return Token({{"grant_type", "authorization_code"},
                  {"code", code},
                  {"redirect_uri", request.RedirectUri},
                  {"client_id", request.ClientId},
                  {"code_verifier", verifier}});
  }
  std::string Field(const httplib::Result& result, const char* name) {
    std::string_view value;
    if (!result) return "";
    Result<JsonDocument> document = JsonDocument::Parse(result->body);
    if (!document || document.Value().Root()[name].get(value)) return "";
    return std::string(value);
  }
  IdTokenCheck Check(const std::string& nonce) {
    IdTokenCheck check;
    check.Issuer = Served.Issuer;
    check.Audiences = {"game"};
    check.Nonce = nonce;
    check.Now = UnixNow();
    return check;
  }

  ServedProvider Served{ProviderUser{"Alpha Beta", "alpha@example.org"}};
};

TEST_F(ProviderFlow, DiscoveryNamesItsEndpoints) {
  httplib::Result result = Served.Client->Get("/.well-known/openid-configuration");
  ASSERT_TRUE(result);
  Result<OidcDiscovery> discovery = ReadDiscovery(result->body, Served.Issuer);
  ASSERT_TRUE(discovery) << discovery.ErrorMessage();
  EXPECT_EQ(discovery.Value().TokenEndpoint, Served.Issuer + "/token");
  EXPECT_EQ(discovery.Value().RevocationEndpoint, Served.Issuer + "/revoke");
  httplib::Result keys = Served.Client->Get("/jwks");
  ASSERT_TRUE(keys);
  EXPECT_TRUE(Jwks::Parse(keys->body).Value().Find(testing::TestKey(0).Thumbprint()));
}

TEST_F(ProviderFlow, CodeWithItsVerifierGivesAnIdTokenForThatClientOnce) {
  const Authorize request;
  const std::string location = AuthorizeRedirect(request);
  ASSERT_EQ(location.rfind(kRedirect + "?code=", 0), 0u) << location;
  EXPECT_EQ(QueryValue(location, "state"), "state-1");
  const std::string code = QueryValue(location, "code");

  httplib::Result answer = Exchange(request, code, request.Pkce.Verifier);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
  Result<IdTokenClaims> claims =
      VerifyIdToken(Field(answer, "id_token"), Served.Provider->Keys(), Check("nonce-1"));
  ASSERT_TRUE(claims) << claims.ErrorMessage();
  EXPECT_EQ(claims.Value().Name, "Alpha Beta");
  EXPECT_EQ(claims.Value().Email, "alpha@example.org");
  EXPECT_EQ(claims.Value().Subject, OidcProvider::SubjectOf("Alpha@Example.org"));

  // Used once only.
  httplib::Result again = Exchange(request, code, request.Pkce.Verifier);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 400);
  EXPECT_EQ(Field(again, "error"), "invalid_grant");

  // The refresh token gives a fresh ID token until it is revoked.
  const std::string refresh = Field(answer, "refresh_token");
  ASSERT_FALSE(refresh.empty());
  httplib::Params refresh_form{
      {"grant_type", "refresh_token"}, {"refresh_token", refresh}, {"client_id", "game"}};
  httplib::Result refreshed = Token(refresh_form);
  ASSERT_TRUE(refreshed);
  ASSERT_EQ(refreshed->status, 200);
  EXPECT_TRUE(VerifyIdToken(Field(refreshed, "id_token"), Served.Provider->Keys(), Check("")));
  httplib::Params other_client = refresh_form;
  other_client.find("client_id")->second = "other";
  EXPECT_EQ(Token(other_client)->status, 400);
  ASSERT_EQ(Served.Client->Post("/revoke", httplib::Params{{"token", refresh}})->status, 200);
  EXPECT_EQ(Token(refresh_form)->status, 400);
}

TEST_F(ProviderFlow, AWrongVerifierClientOrAddressSpendsTheCode) {
  for (int which = 0; which < 3; ++which) {
    Authorize request;
    const std::string code = QueryValue(AuthorizeRedirect(request), "code");
    ASSERT_FALSE(code.empty());
    Authorize asked = request;
    if (which == 0) asked.Pkce = MakePkce();
    if (which == 1) asked.ClientId = "other";
    if (which == 2) asked.RedirectUri = "http://127.0.0.1:5556/callback";
    httplib::Result answer = Exchange(asked, code, asked.Pkce.Verifier);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << which;
    EXPECT_EQ(answer->body.find(code), std::string::npos);
    EXPECT_EQ(Exchange(request, code, request.Pkce.Verifier)->status, 400) << which;
  }
}

TEST_F(ProviderFlow, RequestsWithoutPkceOrStateAreSentBackWithAnError) {
  Authorize plain;
  plain.Method = "plain";
  std::string location = AuthorizeRedirect(plain);
  EXPECT_EQ(QueryValue(location, "error"), "invalid_request");
  EXPECT_EQ(QueryValue(location, "code"), "");
  Authorize stateless;
  stateless.State = "";
  EXPECT_EQ(QueryValue(AuthorizeRedirect(stateless), "error"), "invalid_request");
}

TEST_F(ProviderFlow, AnswersGoOnlyToThisMachine) {
  for (const char* redirect :
       {"http://evil.example/cb", "https://127.0.0.1:5555/cb", "http://127.0.0.1@evil.example/",
        "http://127.0.0.1.evil.example/", "http://localhost:99999999/", "javascript:alert(1)"}) {
    Authorize request;
    request.RedirectUri = redirect;
    httplib::Result result = Served.Client->Get("/authorize", request.Params(), httplib::Headers{});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << redirect;
    EXPECT_FALSE(result->has_header("Location")) << redirect;
  }
}

TEST(ProviderLoginPage, AsksNameAndEmailAndHonoursCancel) {
  ServedProvider served{std::nullopt};
  Authorize request;
  request.State = "<script>";
  httplib::Result page = served.Client->Get("/authorize", request.Params(), httplib::Headers{});
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("name=\"email\""), std::string::npos);
  EXPECT_EQ(page->body.find("<script>"), std::string::npos);
  EXPECT_NE(page->body.find("&lt;script&gt;"), std::string::npos);

  httplib::Params form = request.Params();
  form.emplace("name", "Gamma");
  form.emplace("email", "gamma@example.org");
  form.emplace("decision", "approve");
  httplib::Result approved = served.Client->Post("/authorize", form);
  ASSERT_TRUE(approved);
  ASSERT_EQ(approved->status, 302);
  EXPECT_FALSE(QueryValue(approved->get_header_value("Location"), "code").empty());

  form.find("decision")->second = "cancel";
  httplib::Result cancelled = served.Client->Post("/authorize", form);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(QueryValue(cancelled->get_header_value("Location"), "error"), "access_denied");
  EXPECT_EQ(QueryValue(cancelled->get_header_value("Location"), "state"), "<script>");
}

TEST(ProviderUser, ReadsNameAndEmail) {
  Result<ProviderUser> user = ParseProviderUser("Alpha Beta <alpha@example.org>");
  ASSERT_TRUE(user);
  EXPECT_EQ(user.Value().Name, "Alpha Beta");
  EXPECT_EQ(user.Value().Email, "alpha@example.org");
  for (const char* bad : {"Alpha", "<a@b>", "Alpha <ab>", "Alpha <a@b", "Al\npha <a@b.c>"}) {
    EXPECT_FALSE(ParseProviderUser(bad)) << bad;
  }
}

}  // namespace
}  // namespace zr
