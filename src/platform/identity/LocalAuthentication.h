#pragma once
// The authentication side of local profiles: a token is good when this device's key signed it
// (LocalTokens) and it has not expired; the user is the one it names, without a photo. A bad
// token fails with code 17 (kInvalidCredential).

#include "platform/identity/Authentication.h"
#include "platform/identity/LocalTokens.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class LocalAuthentication : public Authentication {
 public:
  LocalAuthentication(LocalTokens tokens, MainThreadQueue& main_thread)
      : Tokens(std::move(tokens)), MainThread(main_thread) {}

  void CheckDependencies(std::function<void(DependencyCheck)> done) override;
  void SignIn(Credential credential, std::function<void(AuthResult)> done) override;

 private:
  LocalTokens Tokens;
  MainThreadQueue& MainThread;
};

}  // namespace zr
