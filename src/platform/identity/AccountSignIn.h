#pragma once
// The account sign-in service: proves who the player is and hands back an ID token that the
// authentication service (Authentication.h) turns into a user. Providers: local profiles of
// this device (LocalProfiles.h), an OpenID Connect provider, and a scripted one for tests.
//
//   AccountSignIn& accounts = *runtime().services().SignIn;
//   accounts.Configure(options);
//   accounts.SignIn([](SignInResult result) { ... });   // main thread, a later frame
//
// Rules every implementation keeps:
// - `done` runs exactly once per SignIn / SignInSilently, on the main thread (posted to the
//   runtime's main-thread queue), never inside the call itself; unless the service is
//   destroyed first, in which case pending requests are dropped unanswered.
// - A second SignIn while one is pending answers the first one Cancelled.
// - The ID token is a secret: it is never logged, shown or written anywhere but the
//   provider's own token store (mode 0600).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zr {

// The request options, installed before every sign-in.
struct SignInConfiguration {
  bool UseGameSignIn = false;  // the games-services variant
  std::string WebClientId;     // the client the ID token is issued for (its audience)
  bool RequestEmail = false;
  bool RequestIdToken = false;
};

struct SignedInUser {
  std::string DisplayName;
  std::string Email;
  std::string IdToken;  // empty when the configuration did not ask for one
};

// One inner error of a failed sign-in: a status, reported by its name, and a message.
struct SignInError {
  std::string StatusName;  // "Canceled", "NetworkError", "DeveloperError", "InternalError", ...
  std::string Message;
};

enum class SignInOutcome { SignedIn, Failed, Cancelled };

struct SignInResult {
  SignInOutcome Outcome = SignInOutcome::Failed;
  SignedInUser User;                     // SignedIn
  std::vector<SignInError> InnerErrors;  // Failed; may be empty
  std::string ErrorText;                 // Failed: the text form of the failure as a whole

  static SignInResult Success(SignedInUser user) {
    SignInResult result;
    result.Outcome = SignInOutcome::SignedIn;
    result.User = std::move(user);
    return result;
  }
  static SignInResult Failure(std::vector<SignInError> inner, std::string error_text = {}) {
    SignInResult result;
    result.InnerErrors = std::move(inner);
    result.ErrorText = std::move(error_text);
    return result;
  }
  static SignInResult Cancel() {
    SignInResult result;
    result.Outcome = SignInOutcome::Cancelled;
    return result;
  }
};

using SignInDone = std::function<void(SignInResult)>;

class AccountSignIn {
 public:
  virtual ~AccountSignIn() = default;

  // The options for the next calls (replaces the previous ones).
  virtual void Configure(const SignInConfiguration& configuration) = 0;
  // Interactive: the provider may ask the player (a form, a browser page).
  virtual void SignIn(SignInDone done) = 0;
  // Without asking the player: reuses the account the provider remembers, else Failed.
  virtual void SignInSilently(SignInDone done) = 0;
  // Forgets the remembered account (a later silent sign-in fails).
  virtual void SignOut() = 0;
  // Signs out and revokes what the provider granted (refresh tokens, remembered consent).
  virtual void Disconnect() = 0;
};

}  // namespace zr
