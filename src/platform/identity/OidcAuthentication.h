#pragma once
// The authentication side for an OpenID Connect provider: checks the ID token the sign-in
// service got (signature from the provider's keys, issuer, audience, expiry) and answers the
// user it names. The user ID is the one the served cloud files the player's progress under:
// the token's subject when the cloud's server is the provider itself, else the key-safe digest
// of issuer and subject that a server trusting this provider uses. Work runs on a worker
// thread; completions are posted to the main thread.

#include <memory>

#include "platform/identity/Authentication.h"
#include "platform/identity/OidcClient.h"
#include "platform/net/SerialWorker.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class OidcAuthentication : public Authentication {
 public:
  OidcAuthentication(std::shared_ptr<OidcClient> client, bool cloud_is_the_provider,
                     MainThreadQueue& main_thread);
  ~OidcAuthentication() override;

  void CheckDependencies(std::function<void(DependencyCheck)> done) override;
  void SignIn(Credential credential, std::function<void(AuthResult)> done) override;

 private:
  AuthResult Check(const std::string& id_token);

  const std::shared_ptr<OidcClient> Client;
  const bool CloudIsTheProvider;
  MainThreadQueue& MainThread;
  SerialWorker Worker{SerialWorker::AtStop::Drop};  // last: starts after everything it uses
};

}  // namespace zr
