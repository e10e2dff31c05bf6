#pragma once
// The authentication service of the cloud platform: checks an ID token issued by the sign-in
// service (AccountSignIn.h) and answers the user it names. The user ID names the player's
// progress node in the cloud ("New_Data_Saved"/UserId), so it is key-safe (no . $ # [ ] /).
//
//   auth.CheckDependencies([](DependencyCheck check) { ... });
//   auth.SignIn(CredentialFromIdToken(token), [](AuthResult result) { ... });
//
// Completions run on the main thread (posted to the runtime's main-thread queue), never inside
// the call; dropped unanswered when the service is destroyed first. The token in a Credential
// is never logged or shown.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zr {

// The product name the dependency check reports in its messages.
inline constexpr const char* kCloudKitName = "Zerunda Cloud";

struct DependencyCheck {
  bool Completed = false;  // false: the check itself ended with an error (ErrorMessage)
  bool Available = false;  // the status is "Available"
  std::string StatusName;  // "Available", "UnavailableOther", ...
  std::string ErrorMessage;
};

struct Credential {
  std::string IdToken;
};
// No access token goes with it.
inline Credential CredentialFromIdToken(std::string id_token) {
  return {std::move(id_token)};
}

struct AuthenticatedUser {
  std::string UserId;
  std::string DisplayName;
  std::string Email;
  std::optional<std::string> PhotoUrl;  // absent for a user without a photo
};

// One inner error. Errors of the authentication service itself carry a code (0 is "no
// particular reason"); others (a broken connection, ...) are not the service's.
struct AuthError {
  bool FromAuthService = true;
  int Code = 0;
  std::string Message;
};

// Codes of the authentication service's errors.
namespace auth_code {
inline constexpr int kNone = 0;
inline constexpr int kInvalidCredential = 17;  // the token is forged, expired or not ours
inline constexpr int kNetworkError = 19;
}  // namespace auth_code

struct AuthResult {
  bool Failed = false;
  bool Cancelled = false;
  AuthenticatedUser User;              // neither failed nor cancelled
  std::vector<AuthError> InnerErrors;  // Failed

  static AuthResult Success(AuthenticatedUser user) {
    AuthResult result;
    result.User = std::move(user);
    return result;
  }
  static AuthResult Failure(std::vector<AuthError> inner) {
    AuthResult result;
    result.Failed = true;
    result.InnerErrors = std::move(inner);
    return result;
  }
};

class Authentication {
 public:
  virtual ~Authentication() = default;

  // Whether the platform's services can be used here.
  virtual void CheckDependencies(std::function<void(DependencyCheck)> done) = 0;
  virtual void SignIn(Credential credential, std::function<void(AuthResult)> done) = 0;
};

}  // namespace zr
