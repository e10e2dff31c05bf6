/*
 * Signs a local profile in from its ID token alone: the token is checked at once on the calling
 * thread, and only the finished outcome goes through the main-thread queue to the callback.
 */
#include "platform/identity/LocalAuthentication.h"

namespace zr {

void LocalAuthentication::CheckDependencies(std::function<void(DependencyCheck)> done) {
  DependencyCheck check;
  check.Completed = true;
  check.Available = true;
  check.StatusName = "Available";
  MainThread.Post([done = std::move(done), check] { done(check); });
}

void LocalAuthentication::SignIn(Credential credential, std::function<void(AuthResult)> done) {
  Result<LocalClaims> claims = Tokens.Check(credential.IdToken, LocalTokens::Now());
  AuthResult result;
  if (claims) {
    const LocalClaims& user = claims.Value();
    result = AuthResult::Success({user.Subject, user.Name, user.Email, std::nullopt});
  } else {
    // An expired token and one with a wrong signature get the same code; only the message tells
    // them apart.
    result = AuthResult::Failure(
        {{true, auth_code::kInvalidCredential,
          "The supplied auth credential is malformed or has expired: " + claims.ErrorMessage()}});
  }
  MainThread.Post(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

}  // namespace zr
