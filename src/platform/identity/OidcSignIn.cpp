/*
 * Runs sign-ins as jobs on a worker and hands their results back through the main thread's queue.
 * SignIn leads to Interactive, which goes through discovery, a redirect listener, the browser, the
 * code exchange and the token check; SignInSilently leads to Silent, which trades the kept refresh
 * token for new tokens. On success both end in SignedIn, which stores the session before it
 * reports the user. Mutex guards Waiting and Stopping, through which another thread ends a browser
 * wait. Current has no lock, so Configure and the sign-in calls belong on one thread.
 */
#include "platform/identity/OidcSignIn.h"

#include "platform/identity/LoopbackRedirect.h"
#include "platform/identity/Pkce.h"
#include "platform/links/Application.h"

namespace zr {

namespace {

SignInResult Failed(const OidcFailure& failure) {
  return SignInResult::Failure({SignInError{failure.StatusName, failure.Message}}, failure.Message);
}

}  // namespace

OidcSignIn::OidcSignIn(std::shared_ptr<OidcClient> client, Application& links,
                       MainThreadQueue& main_thread, double browser_wait_seconds)
    : Client(std::move(client)),
      Links(links),
      MainThread(main_thread),
      BrowserWaitSeconds(browser_wait_seconds) {}

OidcSignIn::~OidcSignIn() {
  {
    // Interactive tests Stopping and sets Waiting under this same lock, so a job either sees the
    // stop or has its listener cancelled here. Stopping the worker first could mean sitting out
    // the whole browser wait.
    std::lock_guard lock(Mutex);
    Stopping = true;
    if (Waiting != nullptr) Waiting->Cancel();
  }
  Worker.Stop();
}

void OidcSignIn::Configure(const SignInConfiguration& configuration) {
  Current = configuration;
}

void OidcSignIn::Answer(SignInDone done, SignInResult result) {
  MainThread.Post(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

void OidcSignIn::SignIn(SignInDone done) {
  {
    // A new sign-in ends the one waiting for its browser: that one answers Cancelled.
    std::lock_guard lock(Mutex);
    if (Waiting != nullptr) Waiting->Cancel();
  }
  // The configuration is copied when the call is made, so a later Configure does not change a job
  // already queued.
  Worker.Post([this, configuration = Current, done = std::move(done)]() mutable {
    Answer(std::move(done), Interactive(configuration));
  });
}

void OidcSignIn::SignInSilently(SignInDone done) {
  Worker.Post([this, configuration = Current, done = std::move(done)]() mutable {
    Answer(std::move(done), Silent(configuration));
  });
}

void OidcSignIn::SignOut() {
  Client->Forget();
}

void OidcSignIn::Disconnect() {
  // Read before Forget, which removes the stored token that Revoke needs.
  std::optional<std::string> refresh_token = Client->StoredRefreshToken();
  Client->Forget();  // at once: a silent sign-in after this fails, whatever the provider says
  if (refresh_token) Worker.Post([this, token = *refresh_token] { Client->Revoke(token); });
}

SignInResult OidcSignIn::SignedIn(const TokenAnswer& answer, const IdTokenClaims& claims,
                                  const SignInConfiguration& configuration) {
  // A session that cannot be stored fails the whole sign-in, even though the provider's tokens
  // were good.
  if (Status kept = Client->Remember(answer); !kept) {
    return Failed({"InternalError", "cannot keep the sign-in: " + kept.ErrorMessage()});
  }
  SignedInUser user;
  user.DisplayName = claims.Name.empty() ? claims.Email : claims.Name;
  user.Email = claims.Email;
  if (configuration.RequestIdToken) user.IdToken = answer.IdToken;
  return SignInResult::Success(std::move(user));
}

SignInResult OidcSignIn::Interactive(const SignInConfiguration& configuration) {
  OidcResult<OidcDiscovery> discovery = Client->Discover();
  if (auto* failed = std::get_if<OidcFailure>(&discovery)) return Failed(*failed);
  Result<std::unique_ptr<LoopbackRedirect>> opened = LoopbackRedirect::Open();
  if (!opened) return Failed({"InternalError", opened.ErrorMessage()});
  // The listener is open before the address is built because its own redirect URI goes into the
  // request. `opened` owns it until this method returns; Waiting only borrows it.
  LoopbackRedirect& redirect = *opened.Value();
  {
    std::lock_guard lock(Mutex);
    if (Stopping) return SignInResult::Cancel();
    Waiting = &redirect;
  }

  // Made anew for each sign-in: the verifier stays here until the code exchange, state must come
  // back with the redirect, and nonce must come back inside the ID token.
  const PkcePair pkce = MakePkce();
  const std::string state = RandomUrlToken(16);
  const std::string nonce = RandomUrlToken(16);
  const std::string& endpoint = std::get<OidcDiscovery>(discovery).AuthorizationEndpoint;
  const std::string url =
      endpoint + (endpoint.find('?') == std::string::npos ? "?" : "&") +
      "response_type=code&client_id=" + FormEncoded(Client->Settings().ClientId) +
      "&redirect_uri=" + FormEncoded(redirect.RedirectUri()) +
      "&scope=openid%20email%20profile&state=" + state + "&nonce=" + nonce +
      "&code_challenge=" + pkce.Challenge + "&code_challenge_method=S256";
  MainThread.Post([this, url] { Links.OpenURL(url); });
  const RedirectArrival arrival = redirect.Wait(BrowserWaitSeconds);
  {
    std::lock_guard lock(Mutex);
    // Cleared under the lock before the listener can be destroyed, or SignIn and the destructor
    // could call Cancel on a dangling pointer.
    Waiting = nullptr;
  }

  if (arrival.Outcome != RedirectArrival::Kind::Answered) return SignInResult::Cancel();
  // Checked before the error or the code is looked at, since an answer with another state says
  // nothing about this request.
  if (!SecretsEqual(arrival.State, state)) {
    return Failed({"DeveloperError", "the browser's answer does not belong to this sign-in"});
  }
  if (arrival.Error == "access_denied") return SignInResult::Cancel();
  if (!arrival.Error.empty() || arrival.Code.empty()) {
    return Failed(
        {"DeveloperError", "the provider refused the sign-in: " + arrival.Error.substr(0, 100)});
  }
  // The token endpoint compares these with the first request: the redirect URI must be the same
  // one, and the verifier must hash to the challenge sent.
  OidcResult<TokenAnswer> answer =
      Client->ExchangeCode(arrival.Code, redirect.RedirectUri(), pkce.Verifier);
  if (auto* failed = std::get_if<OidcFailure>(&answer)) return Failed(*failed);
  const TokenAnswer& tokens = std::get<TokenAnswer>(answer);
  OidcResult<IdTokenClaims> claims = Client->Check(tokens.IdToken, nonce);
  if (auto* failed = std::get_if<OidcFailure>(&claims)) return Failed(*failed);
  return SignedIn(tokens, std::get<IdTokenClaims>(claims), configuration);
}

SignInResult OidcSignIn::Silent(const SignInConfiguration& configuration) {
  std::optional<std::string> refresh_token = Client->StoredRefreshToken();
  if (!refresh_token) return Failed({"SignInRequired", "no account is remembered on this device"});
  OidcResult<TokenAnswer> answer = Client->Refresh(*refresh_token);
  // Failures other than InvalidAccount, such as a NetworkError, keep the token for a later try.
  if (auto* failed = std::get_if<OidcFailure>(&answer)) {
    // A refused token stays refused: forget it, so the next start asks to sign in.
    if (failed->StatusName == "InvalidAccount") Client->Forget();
    return Failed(*failed);
  }
  TokenAnswer tokens = std::get<TokenAnswer>(answer);
  // Filled in before SignedIn passes the answer to Remember, so that the old token is kept and not
  // replaced by an empty one.
  if (tokens.RefreshToken.empty()) tokens.RefreshToken = *refresh_token;
  OidcResult<IdTokenClaims> claims = Client->Check(tokens.IdToken, "");
  if (auto* failed = std::get_if<OidcFailure>(&claims)) return Failed(*failed);
  return SignedIn(tokens, std::get<IdTokenClaims>(claims), configuration);
}

}  // namespace zr
