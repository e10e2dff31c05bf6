#pragma once
// The account sign-in service over an OpenID Connect provider, as a native app signs in
// (RFC 8252): the authorization code flow with PKCE (S256), state and nonce, the system browser
// opened through the link service, a one-shot redirect listener on 127.0.0.1, the code exchanged
// at the token endpoint and the ID token checked. The refresh token is kept for the silent
// sign-in (OidcClient). A browser closed or left alone ends as a cancelled sign-in after
// kBrowserWaitSeconds. Work runs on a worker thread; completions are posted to the main thread.

#include <memory>
#include <mutex>

#include "platform/identity/AccountSignIn.h"
#include "platform/identity/OidcClient.h"
#include "platform/net/SerialWorker.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class Application;
class LoopbackRedirect;

class OidcSignIn : public AccountSignIn {
 public:
  static constexpr double kBrowserWaitSeconds = 300.0;

  OidcSignIn(std::shared_ptr<OidcClient> client, Application& links, MainThreadQueue& main_thread,
             double browser_wait_seconds = kBrowserWaitSeconds);
  ~OidcSignIn() override;

  void Configure(const SignInConfiguration& configuration) override;
  void SignIn(SignInDone done) override;
  void SignInSilently(SignInDone done) override;
  void SignOut() override;
  void Disconnect() override;

 private:
  SignInResult Interactive(const SignInConfiguration& configuration);
  SignInResult Silent(const SignInConfiguration& configuration);
  SignInResult SignedIn(const TokenAnswer& answer, const IdTokenClaims& claims,
                        const SignInConfiguration& configuration);
  void Answer(SignInDone done, SignInResult result);

  const std::shared_ptr<OidcClient> Client;
  Application& Links;
  MainThreadQueue& MainThread;
  const double BrowserWaitSeconds;
  SignInConfiguration Current;
  std::mutex Mutex;                     // guards Waiting
  LoopbackRedirect* Waiting = nullptr;  // the listener of the sign-in under way
  bool Stopping = false;
  SerialWorker Worker{SerialWorker::AtStop::Drop};  // last: starts after everything it uses
};

}  // namespace zr
