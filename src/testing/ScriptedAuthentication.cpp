/*
 * Answers both requests with scripted values, posting each completion to the main thread queue
 * instead of calling it from inside the request.
 */
#include "testing/ScriptedAuthentication.h"

namespace zr {

void ScriptedAuthentication::CheckDependencies(std::function<void(DependencyCheck)> done) {
  // Dependencies is copied now, so a later change to it does not alter this answer.
  MainThread.Post([done = std::move(done), check = Dependencies] { done(check); });
}

void ScriptedAuthentication::SignIn(Credential credential, std::function<void(AuthResult)> done) {
  Credentials.push_back(std::move(credential));
  AuthResult result = AuthResult::Failure({{true, auth_code::kNone, "no scripted answer"}});
  if (!Answers.empty()) {
    result = std::move(Answers.front());
    Answers.pop_front();
  }
  MainThread.Post(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

}  // namespace zr
