/*
 * Turns an ID token into a user on a worker thread, since the check may need the network. SignIn
 * queues the work, Check has the OidcClient verify the token and maps its claims or failure to an
 * AuthResult, and that result is posted to the main thread.
 */
#include "platform/identity/OidcAuthentication.h"

#include "platform/cloud/CloudPath.h"

namespace zr {

OidcAuthentication::OidcAuthentication(std::shared_ptr<OidcClient> client,
                                       bool cloud_is_the_provider, MainThreadQueue& main_thread)
    : Client(std::move(client)),
      CloudIsTheProvider(cloud_is_the_provider),
      MainThread(main_thread) {}

OidcAuthentication::~OidcAuthentication() {
  // Jobs capture this object, so the worker is stopped while the members they use still exist.
  Worker.Stop();
}

void OidcAuthentication::CheckDependencies(std::function<void(DependencyCheck)> done) {
  DependencyCheck check;
  check.Completed = true;
  check.Available = true;
  check.StatusName = "Available";
  MainThread.Post([done = std::move(done), check] { done(check); });
}

void OidcAuthentication::SignIn(Credential credential, std::function<void(AuthResult)> done) {
  Worker.Post([this, token = std::move(credential.IdToken), done = std::move(done)]() mutable {
    AuthResult result = Check(token);
    MainThread.Post([done = std::move(done), result = std::move(result)]() mutable {
      done(std::move(result));
    });
  });
}

AuthResult OidcAuthentication::Check(const std::string& id_token) {
  // The empty nonce leaves out the comparison with a particular sign-in, since a credential's
  // token arrives here without one.
  OidcResult<IdTokenClaims> checked = Client->Check(id_token, "");
  if (auto* failed = std::get_if<OidcFailure>(&checked)) {
    const bool network = failed->StatusName == "NetworkError";
    return AuthResult::Failure(
        {AuthError{true, network ? auth_code::kNetworkError : auth_code::kInvalidCredential,
                   failed->Message}});
  }
  const IdTokenClaims& claims = std::get<IdTokenClaims>(checked);
  AuthenticatedUser user;
  user.UserId = CloudIsTheProvider ? claims.Subject : TrustedUserId(claims.Issuer, claims.Subject);
  // The cloud files data under this ID, so one that cannot be a path segment fails the sign-in
  // here.
  if (!CheckCloudPath({user.UserId})) {
    return AuthResult::Failure(
        {AuthError{true, auth_code::kInvalidCredential, "the token's user ID is not a key"}});
  }
  user.DisplayName = claims.Name.empty() ? claims.Email : claims.Name;
  user.Email = claims.Email;
  if (!claims.Picture.empty()) user.PhotoUrl = claims.Picture;
  return AuthResult::Success(std::move(user));
}

}  // namespace zr
