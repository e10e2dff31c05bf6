/*
 * Drives an OpenID Connect sign-in from the opened link to a write in the cloud. OidcSignIn hands
 * its link to RecordedApplication, the test follows it as the browser would, and the result
 * arrives through MainThreadQueue, so nothing is delivered unless the test keeps draining that
 * queue. The resulting ID token goes to OidcAuthentication, and HttpCloud takes its tokens from
 * the same OidcClient. The refresh token lives in a session file in the temporary folder, which
 * lets a new client play the next start of the game. The last suite builds forged tokens from test
 * keys and expects one and the same refusal for them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/cloud/HttpCloud.h"
#include "platform/identity/LocalBrowser.h"
#include "platform/identity/OidcAuthentication.h"
#include "platform/identity/OidcSignIn.h"
#include "platform/links/Application.h"
#include "platform/server/ServedProvider.h"
#include "platform/storage/Files.h"

namespace zr {
namespace {

using testing::ServedProvider;

const std::string kEmail = "alpha@example.org";

// The game's side of a sign-in against the provider served on 127.0.0.1, with the test playing
// the main thread (draining the queue) and the browser.
class OidcSignInTest : public ::testing::Test {
 protected:
  // Clients made here share one session file, so a new one finds what an earlier one stored. Only
  // the client id can differ.
  std::shared_ptr<OidcClient> NewClient(const std::string& client_id = "game") {
    return std::make_shared<OidcClient>(
        OidcClientSettings{Served.Issuer, client_id, Folder / "oidc_session.json"});
  }
  // Drains the queue until `done` holds or the time runs out, and returns whether it held. The
  // short sleep leaves time for work on other threads, and the steady clock keeps the limit
  // unaffected by changes of the system time.
  template <class Done>
  bool Pump(Done done, double seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
      MainThread.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Something may have been posted during the last sleep before the deadline, so the queue gets
    // one more pass before the final answer.
    MainThread.Drain();
    return done();
  }
  // Signs in; `browse` gets the link the game opened and plays the browser.
  SignInResult SignIn(OidcSignIn& service, const std::function<void(const std::string&)>& browse) {
    std::optional<SignInResult> result;
    // Links from earlier sign-ins stay in the list, so a new one is recognised by the count having
    // grown.
    const size_t links = Links.OpenedLinks().size();
    service.SignIn([&](SignInResult r) { result = std::move(r); });
    // A sign-in can also end before it opens a link; waiting for either event avoids sitting out
    // the whole limit.
    EXPECT_TRUE(Pump([&] { return Links.OpenedLinks().size() > links || result; }));
    if (Links.OpenedLinks().size() > links) browse(Links.OpenedLinks().back());
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    // A missing result has already been reported above; a plain failure lets the test go on
    // without reading an empty optional.
    return result ? *result : SignInResult::Failure({});
  }
  // No link is followed here: the answer has to come from the stored session alone.
  SignInResult Silently(OidcSignIn& service) {
    std::optional<SignInResult> result;
    service.SignInSilently([&](SignInResult r) { result = std::move(r); });
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result ? *result : SignInResult::Failure({});
  }
  static void Browse(const std::string& link) {
    Status browsed = BrowseLocally(link);
    EXPECT_TRUE(browsed) << (browsed ? "" : browsed.ErrorMessage());
  }
  SignInConfiguration WithIdToken() {
    SignInConfiguration configuration;
    configuration.RequestIdToken = true;
    configuration.RequestEmail = true;
    configuration.WebClientId = "game";
    return configuration;
  }

  // The tests keep their services as local variables, which are destroyed before these members, so
  // the references to Links and MainThread stay valid for as long as a service lives.
  ServedProvider Served{ProviderUser{"Alpha Beta", kEmail}};
  testing::TempFolder Folder;
  RecordedApplication Links;
  MainThreadQueue MainThread;
};

TEST_F(OidcSignInTest, TheWholeSignInGivesTheUserAndATokenTheServerTakes) {
  std::shared_ptr<OidcClient> client = NewClient();
  OidcSignIn service(client, Links, MainThread);
  service.Configure(WithIdToken());
  SignInResult result = SignIn(service, Browse);
  ASSERT_EQ(result.Outcome, SignInOutcome::SignedIn)
      << (result.InnerErrors.empty() ? result.ErrorText : result.InnerErrors[0].Message);
  EXPECT_EQ(result.User.DisplayName, "Alpha Beta");
  EXPECT_EQ(result.User.Email, kEmail);
  ASSERT_FALSE(result.User.IdToken.empty());

  // The link asked for the code flow with PKCE and state, and carried no secret of the game.
  const std::string& link = Links.OpenedLinks().back();
  for (const char* part : {"code_challenge_method=S256",
                           "state=", "nonce=", "redirect_uri=http%3A%2F%2F127.0.0.1%3A"}) {
    EXPECT_NE(link.find(part), std::string::npos) << part;
  }
  // PKCE sends only the challenge through the browser. The verifier proves later that the same
  // client redeems the code, so it must not appear in the link.
  EXPECT_EQ(link.find("code_verifier"), std::string::npos);

  // The refresh token is kept private; the ID token is not kept at all.
  struct stat info {};
  ASSERT_EQ(::stat((Folder / "oidc_session.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadWholeFile(Folder / "oidc_session.json").Value().find(result.User.IdToken),
            std::string::npos);

  OidcAuthentication auth(client, true, MainThread);
  std::optional<AuthResult> user;
  auth.SignIn(CredentialFromIdToken(result.User.IdToken),
              [&](AuthResult r) { user = std::move(r); });
  ASSERT_TRUE(Pump([&] { return user.has_value(); }));
  ASSERT_FALSE(user->Failed);
  EXPECT_EQ(user->User.UserId, OidcProvider::SubjectOf(kEmail));
  EXPECT_EQ(user->User.DisplayName, "Alpha Beta");

  // The HTTP cloud sends it: the player's own node takes the write, another player's does not.
  CloudSettings settings;
  settings.Tokens = client;
  std::unique_ptr<HttpCloud> cloud = HttpCloud::Open(Served.Issuer, settings).Value();
  // Blocks until the write is answered and does not drain MainThread meanwhile, so the callback
  // must not depend on that queue. Capturing the promise by reference is fine because get()
  // returns only after it was set.
  auto write = [&](const std::string& uid) {
    std::promise<CloudWrite> written;
    cloud->Root().Child("New_Data_Saved").Child(uid).Write("{\"Points\":[1]}", [&](CloudWrite w) {
      written.set_value(std::move(w));
    });
    return written.get_future().get();
  };
  EXPECT_FALSE(write(user->User.UserId).Failed);
  EXPECT_TRUE(write("someone-else").Failed);
  // Reads the provider's own store instead of asking the client, which shows that the accepted
  // write really arrived.
  EXPECT_EQ(Served.File->Get({"New_Data_Saved", user->User.UserId, "Points"}).Value(), "[1]");
}

TEST_F(OidcSignInTest, SilentSignInOnTheNextStartUntilSignOutOrDisconnect) {
  {
    // The inner scope destroys the first service and its client before the next ones are made, so
    // whatever they know about the user comes from the session file.
    OidcSignIn first(NewClient(), Links, MainThread);
    first.Configure(WithIdToken());
    ASSERT_EQ(SignIn(first, Browse).Outcome, SignInOutcome::SignedIn);
  }
  OidcSignIn next(NewClient(), Links, MainThread);
  next.Configure(WithIdToken());
  SignInResult silent = Silently(next);
  ASSERT_EQ(silent.Outcome, SignInOutcome::SignedIn);
  EXPECT_EQ(silent.User.Email, kEmail);
  EXPECT_FALSE(silent.User.IdToken.empty());

  // Another client's service never sends this one's refresh token.
  OidcSignIn other(NewClient("other-client"), Links, MainThread);
  // The session file is there and still good, so the refusal has to come from the differing client
  // id.
  EXPECT_EQ(Silently(other).Outcome, SignInOutcome::Failed);

  next.SignOut();
  SignInResult after_sign_out = Silently(next);
  ASSERT_EQ(after_sign_out.Outcome, SignInOutcome::Failed);
  EXPECT_EQ(after_sign_out.InnerErrors.at(0).StatusName, "SignInRequired");

  // Disconnect also revokes: the refresh token it held no longer works at the provider.
  ASSERT_EQ(SignIn(next, Browse).Outcome, SignInOutcome::SignedIn);
  // The token is copied out before Disconnect removes it from the file, so that it can be tried at
  // the provider afterwards.
  const std::string kept = NewClient()->StoredRefreshToken().value();
  next.Disconnect();
  EXPECT_FALSE(NewClient()->StoredRefreshToken());
  // The probe has a session file of its own, so its attempts cannot touch the one under test.
  OidcClient probe(OidcClientSettings{Served.Issuer, "game", Folder / "probe.json"});
  // The revocation may reach the provider after Disconnect has returned, so the refresh is
  // repeated until it fails, for at most ten seconds.
  ASSERT_TRUE(Pump([&] { return std::holds_alternative<OidcFailure>(probe.Refresh(kept)); }, 10));
}

TEST_F(OidcSignInTest, AnAnswerWithAnotherStateIsRefused) {
  OidcSignIn service(NewClient(), Links, MainThread);
  service.Configure(WithIdToken());
  SignInResult result = SignIn(service, [](const std::string& link) {
    // A page elsewhere sends the browser back with its own state: the code must not be used.
    const size_t at = link.find("state=") + 6;
    std::string forged = link;
    // The offset skips the six characters of "state=", and the replacement runs up to the next
    // '&'. If state came last, find would give npos and the oversized count would simply reach the
    // end of the link.
    forged.replace(at, link.find('&', at) - at, "forged-state");
    Browse(forged);
  });
  ASSERT_EQ(result.Outcome, SignInOutcome::Failed);
  EXPECT_NE(result.InnerErrors.at(0).Message.find("does not belong to this sign-in"),
            std::string::npos);
  // A refused answer must leave no session behind, or the next silent sign-in would succeed with
  // it.
  EXPECT_FALSE(NewClient()->StoredRefreshToken());
}

TEST_F(OidcSignInTest, ABrowserLeftAloneOrASecondSignInCancels) {
  // The service gives up after 0.3 seconds here, and the empty lambda plays a browser in which
  // nobody acts.
  OidcSignIn patient(NewClient(), Links, MainThread, 0.3);
  EXPECT_EQ(SignIn(patient, [](const std::string&) {}).Outcome, SignInOutcome::Cancelled);

  OidcSignIn service(NewClient(), Links, MainThread);
  std::optional<SignInResult> first, second;
  const size_t links = Links.OpenedLinks().size();
  service.SignIn([&](SignInResult r) { first = std::move(r); });
  ASSERT_TRUE(Pump([&] { return Links.OpenedLinks().size() > links; }));
  service.SignIn([&](SignInResult r) { second = std::move(r); });
  // The count was taken before either sign-in, so more than links + 1 means that the second link
  // is open too; back() below is then that second link.
  ASSERT_TRUE(Pump([&] { return first.has_value() && Links.OpenedLinks().size() > links + 1; }));
  EXPECT_EQ(first->Outcome, SignInOutcome::Cancelled);
  Browse(Links.OpenedLinks().back());
  ASSERT_TRUE(Pump([&] { return second.has_value(); }));
  EXPECT_EQ(second->Outcome, SignInOutcome::SignedIn);
}

// One forged token. Make is a function rather than a finished string because the issuer and its
// keys exist only once a provider is running, while the table is built earlier.
struct GameForgery {
  const char* Name;
  std::string (*Make)(const ServedProvider& served);
};

// Joins the JSON by hand without escaping, so the issuer and audience must hold no quotes or
// backslashes.
std::string Claims(const ServedProvider& served, const std::string& aud, std::int64_t exp) {
  return "{\"iss\":\"" + served.Issuer + "\",\"sub\":\"u\",\"aud\":\"" + aud +
         "\",\"exp\":" + std::to_string(exp) + "}";
}
std::string Kid() {
  return "{\"alg\":\"RS256\",\"kid\":\"" + testing::TestKey(0).Thumbprint() + "\"}";
}

// A good token would be signed with key 0, name the audience "game" and expire in the future. Each
// entry breaks one of these or the signing algorithm, so a refusal points to a single check.
const GameForgery kGameForgeries[] = {
    {"WrongKey",
     [](const ServedProvider& s) {
       // The header still names key 0 while key 1 signs, so looking up the key succeeds and the
       // signature itself must fail.
       return testing::RsaSignedToken(testing::TestKey(1), Kid(),
                                      Claims(s, "game", UnixNow() + 600));
     }},
    {"WrongAudience",
     [](const ServedProvider& s) {
       return testing::RsaSignedToken(testing::TestKey(0), Kid(),
                                      Claims(s, "other", UnixNow() + 600));
     }},
    {"Expired",
     [](const ServedProvider& s) {
       return testing::RsaSignedToken(testing::TestKey(0), Kid(),
                                      Claims(s, "game", UnixNow() - 600));
     }},
    {"AlgNone",
     [](const ServedProvider& s) {
       return testing::UnsignedToken("{\"alg\":\"none\"}", Claims(s, "game", UnixNow() + 600));
     }},
    {"Hs256WithThePublicKey",
     [](const ServedProvider& s) {
       // The text of the public key set serves as the HMAC secret. A check that let the token's
       // header choose the algorithm would accept it, as anyone can read that text.
       return testing::HmacSignedToken(s.Provider->Keys().ToJson(), "{\"alg\":\"HS256\"}",
                                       Claims(s, "game", UnixNow() + 600));
     }},
};

class GameRefusesForgedToken : public ::testing::TestWithParam<GameForgery> {};

TEST_P(GameRefusesForgedToken, AtTheAuthenticationService) {
  // No user is signed in at this provider, as the token is handed straight to the authentication
  // service.
  ServedProvider served{std::nullopt};
  testing::TempFolder folder;
  MainThreadQueue main_thread;
  auto client =
      std::make_shared<OidcClient>(OidcClientSettings{served.Issuer, "game", folder / "s.json"});
  OidcAuthentication auth(client, true, main_thread);
  std::optional<AuthResult> result;
  auth.SignIn(CredentialFromIdToken(GetParam().Make(served)),
              [&](AuthResult r) { result = std::move(r); });
  // Up to 2000 rounds of 5 milliseconds give the check at least ten seconds to answer.
  for (int i = 0; i < 2000 && !result; ++i) {
    main_thread.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->Failed);
  EXPECT_EQ(result->InnerErrors.at(0).Code, auth_code::kInvalidCredential);
}

INSTANTIATE_TEST_SUITE_P(Forgeries, GameRefusesForgedToken, ::testing::ValuesIn(kGameForgeries),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zr
