/*
 * Gives both kinds of sign-in their answers from one shared queue, so a test must queue results in
 * the order the calls will come, whichever kind they are.
 */
#include "testing/ScriptedSignIn.h"

namespace zr {

void ScriptedSignIn::SignIn(SignInDone done) {
  Answer(SignInCallKind::SignIn, std::move(done));
}

void ScriptedSignIn::SignInSilently(SignInDone done) {
  Answer(SignInCallKind::SignInSilently, std::move(done));
}

void ScriptedSignIn::Answer(SignInCallKind kind, SignInDone done) {
  Calls.push_back({kind, Current});
  SignInResult result = SignInResult::Failure({{"InternalError", "no scripted answer"}});
  if (!Answers.empty()) {
    result = std::move(Answers.front());
    Answers.pop_front();
  }
  // The result is chosen now; only its delivery waits.
  MainThread.Post(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

}  // namespace zr
