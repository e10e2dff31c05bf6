// The scripted sign-in and authentication services answer on the main thread, in a later
// frame, in the order the test queued, and record the configuration of every call.
#include <gtest/gtest.h>

#include "testing/ScriptedAuthentication.h"
#include "testing/ScriptedSignIn.h"

namespace zr {
namespace {

TEST(ScriptedSignInTest, AnswersInQueuedOrderOnlyWhenTheMainThreadDrains) {
  MainThreadQueue main_thread;
  ScriptedSignIn accounts(main_thread);
  // Two answers are queued for three calls: the first takes Cancel, the second Success, and the
  // third finds the queue empty and is expected to fail.
  accounts.Answers.push_back(SignInResult::Cancel());
  accounts.Answers.push_back(SignInResult::Success({"Alpha", "alpha@example.invalid", "token"}));

  std::vector<SignInOutcome> outcomes;
  SignInConfiguration games;
  games.UseGameSignIn = true;
  accounts.Configure(games);
  // The callbacks hold `outcomes` by reference and run inside Drain(), so it must outlive that
  // call.
  accounts.SignIn([&](SignInResult result) { outcomes.push_back(result.Outcome); });
  // Resetting the configuration before anything drains shows that each call keeps the settings in
  // force when it was made: call 0 must still report UseGameSignIn as true, call 1 false.
  accounts.Configure({});
  accounts.SignInSilently([&](SignInResult result) { outcomes.push_back(result.Outcome); });
  accounts.SignIn([&](SignInResult result) {
    outcomes.push_back(result.Outcome);
    // A fatal assertion here leaves only the lambda; the test body carries on.
    ASSERT_EQ(result.InnerErrors.size(), 1u);  // nothing queued: one inner error
  });
  EXPECT_TRUE(outcomes.empty());

  main_thread.Drain();
  EXPECT_EQ(outcomes, (std::vector{SignInOutcome::Cancelled, SignInOutcome::SignedIn,
                                   SignInOutcome::Failed}));
  // Fatal, because the indexing below needs these entries to exist.
  ASSERT_EQ(accounts.CallsMade().size(), 3u);
  EXPECT_TRUE(accounts.CallsMade()[0].Configuration.UseGameSignIn);
  EXPECT_EQ(accounts.CallsMade()[1].Kind, SignInCallKind::SignInSilently);
  EXPECT_FALSE(accounts.CallsMade()[1].Configuration.UseGameSignIn);
}

TEST(ScriptedAuthenticationTest, KeepsTheCredentialAndAnswersTheQueuedError) {
  MainThreadQueue main_thread;
  ScriptedAuthentication auth(main_thread);
  auth.Answers.push_back(AuthResult::Failure({{true, auth_code::kInvalidCredential, "bad token"}}));

  // Empty means no answer yet, which keeps "not called" distinct from a failed result.
  std::optional<AuthResult> answer;
  auth.SignIn(CredentialFromIdToken("token-1"),
              [&](AuthResult result) { answer = std::move(result); });
  EXPECT_FALSE(answer);
  main_thread.Drain();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Failed);
  // The literal, not auth_code::kInvalidCredential, pins the numeric value, so renumbering the
  // constant fails here.
  EXPECT_EQ(answer->InnerErrors.at(0).Code, 17);
  ASSERT_EQ(auth.CredentialsGiven().size(), 1u);
  EXPECT_EQ(auth.CredentialsGiven()[0].IdToken, "token-1");
}

}  // namespace
}  // namespace zr
