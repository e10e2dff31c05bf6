#pragma once
// The sign-in service of tests: each SignIn or SignInSilently answers the next result the test
// queued (a success, a failure with inner errors, a cancel), on the main thread at the next
// frame; with nothing queued it fails with one inner error. It records every call with the
// configuration installed at that moment.

#include <deque>
#include <vector>

#include "platform/identity/AccountSignIn.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

enum class SignInCallKind { SignIn, SignInSilently, SignOut, Disconnect };

struct SignInCall {
  SignInCallKind Kind;
  SignInConfiguration Configuration;  // as installed when the call came
};

class ScriptedSignIn : public AccountSignIn {
 public:
  explicit ScriptedSignIn(MainThreadQueue& main_thread) : MainThread(main_thread) {}

  void Configure(const SignInConfiguration& configuration) override { Current = configuration; }
  void SignIn(SignInDone done) override;
  void SignInSilently(SignInDone done) override;
  void SignOut() override { Calls.push_back({SignInCallKind::SignOut, Current}); }
  void Disconnect() override { Calls.push_back({SignInCallKind::Disconnect, Current}); }

  std::deque<SignInResult> Answers;
  const std::vector<SignInCall>& CallsMade() const { return Calls; }

 private:
  void Answer(SignInCallKind kind, SignInDone done);

  MainThreadQueue& MainThread;
  SignInConfiguration Current;
  std::vector<SignInCall> Calls;
};

}  // namespace zr
