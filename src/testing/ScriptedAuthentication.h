#pragma once
// The authentication service of tests: the dependency check answers `Dependencies`, and each
// SignIn answers the next result the test queued (a user, or inner errors with codes), on the
// main thread at the next frame; with nothing queued it fails with code 0. It keeps the
// credentials it was given, so a test can see which token reached it.

#include <deque>
#include <vector>

#include "platform/identity/Authentication.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

class ScriptedAuthentication : public Authentication {
 public:
  explicit ScriptedAuthentication(MainThreadQueue& main_thread) : MainThread(main_thread) {
    Dependencies.Completed = true;
    Dependencies.Available = true;
    Dependencies.StatusName = "Available";
  }

  void CheckDependencies(std::function<void(DependencyCheck)> done) override;
  void SignIn(Credential credential, std::function<void(AuthResult)> done) override;

  DependencyCheck Dependencies;
  std::deque<AuthResult> Answers;
  const std::vector<Credential>& CredentialsGiven() const { return Credentials; }

 private:
  MainThreadQueue& MainThread;
  std::vector<Credential> Credentials;
};

}  // namespace zr
