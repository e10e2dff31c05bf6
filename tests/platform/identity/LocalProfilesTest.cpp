// Local profiles: tokens signed with the device's key and checked by the authentication side,
// profiles kept in the cloud, the form's choices, silent sign-in and sign-out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "platform/identity/Base64Url.h"
#include "platform/identity/LocalAuthentication.h"
#include "platform/identity/LocalProfiles.h"
#include "support/TempFolder.h"
#include "testing/MemoryCloud.h"

namespace zr {
namespace {

// Issue and Check take the time as an argument, so a fixed number makes the expiry checks exact
// and independent of the real clock.
constexpr std::int64_t kNow = 1'800'000'000;

LocalClaims Claims() {
  return {"id-1", "Alpha Beta", "alpha@example.invalid", "zerunda-desktop"};
}

// The end of the lifetime is exclusive: the token still passes one second before kNow +
// kLifetimeSeconds and is refused at exactly that second.
TEST(LocalTokensTest, AcceptsItsOwnTokenUntilItExpires) {
  LocalTokens tokens(std::string(32, 'k'));
  const std::string token = tokens.Issue(Claims(), kNow);
  Result<LocalClaims> claims = tokens.Check(token, kNow + LocalTokens::kLifetimeSeconds - 1);
  ASSERT_TRUE(claims) << claims.ErrorMessage();
  EXPECT_EQ(claims.Value().Subject, "id-1");
  EXPECT_EQ(claims.Value().Name, "Alpha Beta");
  EXPECT_EQ(claims.Value().Email, "alpha@example.invalid");
  EXPECT_FALSE(tokens.Check(token, kNow + LocalTokens::kLifetimeSeconds));
}

TEST(LocalTokensTest, RefusesAnotherKeysTokenAndEveryAlteration) {
  LocalTokens tokens(std::string(32, 'k'));
  const std::string token = tokens.Issue(Claims(), kNow);
  EXPECT_FALSE(LocalTokens(std::string(32, 'x')).Check(token, kNow));

  // The same claims with another name, keeping the old signature.
  const std::size_t dot = token.rfind('.');
  // A token is "zl1.", the encoded claims, a dot and the signature. Skipping the four prefix
  // characters and stopping at the last dot leaves just the claims.
  std::string claims = Base64UrlDecode(token.substr(4, dot - 4)).Value();
  // Both names are ten characters long, so the altered claims keep their length and layout, and
  // the signature is what has to give the change away.
  claims.replace(claims.find("Alpha Beta"), 10, "Mallory Xx");
  EXPECT_FALSE(tokens.Check("zl1." + Base64UrlEncode(claims) + token.substr(dot), kNow));
  // Malformed tokens: nothing, a bare prefix, no signature, one character too many, a foreign
  // format, and other claims before the old signature. The last uses dot + 1 because its literal
  // already ends in a dot.
  for (std::string bad :
       {std::string(), std::string("zl1."), token.substr(0, dot), token + "A",
        std::string("eyJhbGciOiJub25lIn0.e30."), "zl1.e30." + token.substr(dot + 1)})
    EXPECT_FALSE(tokens.Check(bad, kNow)) << bad;
}

TEST(LocalTokensTest, TheKeyIsMadeOnceAndPrivate) {
  zr::testing::TempFolder temp;
  Result<DataFolder> folder = DataFolder::Open(temp.Path());
  ASSERT_TRUE(folder);
  Result<LocalTokens> first = LocalTokens::Open(folder.Value());
  ASSERT_TRUE(first);
  struct stat info {};
  ASSERT_EQ(stat((temp.Path() + "/" + std::string(kLocalKeyFileName)).c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions: read and
  // write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  Result<LocalTokens> second = LocalTokens::Open(folder.Value());
  ASSERT_TRUE(second);
  // The second object checks what the first one signed, which works only if Open read the stored
  // key back instead of making a new one.
  EXPECT_TRUE(second.Value().Check(first.Value().Issue(Claims(), kNow), kNow))
      << "the same key next time";
}

TEST(LocalProfilesRules, UserIdsAndAddresses) {
  // Case and surrounding spaces must not matter, or one person typing the address differently
  // would get a second user id.
  EXPECT_EQ(LocalUserId("Alpha@Example.invalid"), LocalUserId(" alpha@example.invalid "));
  EXPECT_NE(LocalUserId("alpha@example.invalid"), LocalUserId("beta@example.invalid"));
  const std::string id = LocalUserId("alpha@example.invalid");
  EXPECT_EQ(id.size(), 40u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << "key-safe";
  for (const char* good : {"a@b.c", "first.last@example.invalid"})
    EXPECT_TRUE(IsPlausibleEmail(good)) << good;
  for (const char* bad :
       {"", "alpha", "@example.invalid", "a@b", "a@.b", "a@b.", "a b@c.d", "a@b@c.d", "a\n@b.c"})
    EXPECT_FALSE(IsPlausibleEmail(bad)) << bad;
}

class LocalProfilesTest : public ::testing::Test {
 protected:
  // The key matches the one given to LocalAuthentication below, so tokens made here pass there.
  // Cloud and MainThread are declared before Profiles and therefore exist when its constructor
  // takes them.
  LocalProfilesTest() : Profiles(Cloud, LocalTokens(std::string(32, 'k')), MainThread) {
    SignInConfiguration configuration;
    configuration.RequestIdToken = true;
    configuration.WebClientId = "zerunda-desktop";
    Profiles.Configure(configuration);
  }
  // Runs what the cloud and the service posted, as the frames would.
  void Drain() {
    // A task run in one pass may post another, so the queue is drained several times before a test
    // looks at the outcome.
    for (int i = 0; i < 4; ++i) MainThread.Drain();
  }
  // Returns nothing while the service still waits for the form. The callback writes to the member
  // Answer, so a later Create or Choose followed by Drain can still deliver the result there; the
  // reset keeps an earlier answer from passing for a new one.
  std::optional<SignInResult> SignIn(bool silently = false) {
    Answer.reset();
    auto done = [this](SignInResult result) { Answer = std::move(result); };
    if (silently) {
      Profiles.SignInSilently(done);
    } else {
      Profiles.SignIn(done);
    }
    Drain();
    return Answer;
  }

  MemoryCloud Cloud;
  MainThreadQueue MainThread;
  LocalProfiles Profiles;
  std::optional<SignInResult> Answer;
};

TEST_F(LocalProfilesTest, ANewProfileSignsInWithATokenTheAuthenticationSideAccepts) {
  EXPECT_FALSE(SignIn()) << "waits for the form";
  ASSERT_TRUE(Profiles.FormRequested());
  EXPECT_TRUE(Profiles.Profiles().empty());
  // A refused address leaves the sign-in waiting, which is why the next Create can still answer
  // it.
  EXPECT_FALSE(Profiles.Create("Al", "not an address"));
  ASSERT_TRUE(Profiles.Create("  alpha bETA ", " alpha@example.invalid "));
  Drain();
  ASSERT_TRUE(Answer);
  ASSERT_EQ(Answer->Outcome, SignInOutcome::SignedIn);
  // The name loses its outer spaces but keeps its letter case.
  EXPECT_EQ(Answer->User.DisplayName, "alpha bETA");
  EXPECT_EQ(Answer->User.Email, "alpha@example.invalid");
  EXPECT_FALSE(Profiles.FormRequested());

  // The authentication side shares nothing with Profiles but the key and the queue, so the token
  // alone has to carry the user.
  LocalAuthentication auth(LocalTokens(std::string(32, 'k')), MainThread);
  std::optional<AuthResult> user;
  auth.SignIn(CredentialFromIdToken(Answer->User.IdToken),
              [&](AuthResult result) { user = std::move(result); });
  Drain();
  ASSERT_TRUE(user);
  ASSERT_FALSE(user->Failed);
  EXPECT_EQ(user->User.UserId, LocalUserId("alpha@example.invalid"));
  EXPECT_FALSE(user->User.PhotoUrl);

  // At this point `user` still holds the earlier success, so Failed turns true only if the
  // callback ran again with a refusal.
  auth.SignIn(CredentialFromIdToken(Answer->User.IdToken + "x"),
              [&](AuthResult result) { user = std::move(result); });
  Drain();
  ASSERT_TRUE(user->Failed);
  EXPECT_EQ(user->InnerErrors.at(0).Code, auth_code::kInvalidCredential);
  EXPECT_EQ(user->InnerErrors.at(0).Message.find(Answer->User.IdToken), std::string::npos)
      << "no token in messages";
}

TEST_F(LocalProfilesTest, KnownProfilesAreOfferedAndSilentSignInReusesTheLastOne) {
  SignIn();
  ASSERT_TRUE(Profiles.Create("Alpha", "alpha@example.invalid"));
  Drain();
  SignIn();
  ASSERT_TRUE(Profiles.Create("Beta", "beta@example.invalid"));
  Drain();

  SignIn();
  ASSERT_EQ(Profiles.Profiles().size(), 2u);
  // The order of the offered profiles is not relied on, so the index is looked up by name.
  std::size_t alpha = Profiles.Profiles()[0].DisplayName == "Alpha" ? 0 : 1;
  // Index 5 is outside the two profiles. The refusal does not end the sign-in, and the valid
  // choice after it still counts.
  EXPECT_FALSE(Profiles.Choose(5));
  ASSERT_TRUE(Profiles.Choose(alpha));
  Drain();
  ASSERT_EQ(Answer->Outcome, SignInOutcome::SignedIn);
  EXPECT_EQ(Answer->User.DisplayName, "Alpha");

  // Beta was created last but Alpha was chosen last, so this tells the last profile used from the
  // newest one.
  std::optional<SignInResult> silent = SignIn(true);
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->User.DisplayName, "Alpha");

  Profiles.SignOut();
  silent = SignIn(true);
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->Outcome, SignInOutcome::Failed);
  ASSERT_EQ(silent->InnerErrors.size(), 1u);
}

// The second SignIn answers the first as cancelled and then waits itself until Cancel answers it,
// so each callback runs exactly once.
TEST_F(LocalProfilesTest, CancelAndASecondSignInAnswerTheWaitingOneCancelled) {
  std::vector<SignInOutcome> outcomes;
  Profiles.SignIn([&](SignInResult result) { outcomes.push_back(result.Outcome); });
  Drain();
  Profiles.SignIn([&](SignInResult result) { outcomes.push_back(result.Outcome); });
  Drain();
  Profiles.Cancel();
  Drain();
  EXPECT_EQ(outcomes, (std::vector{SignInOutcome::Cancelled, SignInOutcome::Cancelled}));
  EXPECT_FALSE(Profiles.FormRequested());
  EXPECT_FALSE(Profiles.Create("Alpha", "alpha@example.invalid")) << "no sign-in waits";
}

// This configuration replaces the fixture's and leaves RequestIdToken unset; the sign-in still
// completes, with an empty token.
TEST_F(LocalProfilesTest, NoTokenWhenNoneIsAsked) {
  SignInConfiguration games;
  games.UseGameSignIn = true;
  Profiles.Configure(games);
  SignIn();
  ASSERT_TRUE(Profiles.Create("Alpha", "alpha@example.invalid"));
  Drain();
  EXPECT_EQ(Answer->User.IdToken, "");
}

}  // namespace
}  // namespace zr
