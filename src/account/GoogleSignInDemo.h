#pragma once
// The sign-in controller of the account screen: signs the player in with the account sign-in
// service (its ID token), hands the token to the authentication service, stores the account it
// answers (Account_Manager.Save_Account) and starts the fetch of the player's cloud progress.
// Every step appends a line to the diagnostic label `infoText`; the ID token never reaches it,
// the log or a file.
//
// Completions come on the main thread (the services post them); one that arrives after this
// object is gone does nothing.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/identity/AccountSignIn.h"
#include "platform/identity/Authentication.h"
#include "platform/runtime/Component.h"

namespace zr {

class Account_Manager;
class Text;

class GoogleSignInDemo : public ComponentOf<GoogleSignInDemo> {
 public:
  static constexpr std::string_view kClassName = "GoogleSignInDemo";
  std::span<const Operation> Operations() const override;

  GoogleSignInDemo() = default;
  GoogleSignInDemo(const GoogleSignInDemo& other);  // a copy waits for no answer

  Text* infoText = nullptr;
  Account_Manager* account_Manager = nullptr;

  // Scene setting: the client the ID token is issued for.
  void SetWebClientId(std::string id) { webClientId = std::move(id); }

  void Awake() override;
  void OnDestroy() override;
  ~GoogleSignInDemo() override;

  void SignInWithGoogle();
  void SignOutFromGoogle();
  void OnSignIn();
  void OnSignInSilently();
  void OnGamesSignIn();
  void OnSignOut();
  void OnDisconnect();
  void AddToInformation(std::string_view str);
  void OnAuthenticationFinished(const SignInResult& task);
  void SignInWithGoogleOnCloud(std::string idToken);
  void CheckCloudDependencies();

  const SignInConfiguration& Configuration() const { return configuration; }
  bool AuthReady() const { return auth != nullptr; }
  // Between a sign-in call and its last answer (the spinner turns meanwhile).
  bool Waiting() const { return Pending > 0; }

 private:
  void Append(std::string_view text);
  AccountSignIn* SignInService();
  void StartSignIn(bool silently);
  // Runs `work` only while this object lives.
  template <class Work>
  auto WhileAlive(Work work);

  std::string webClientId;
  Authentication* auth = nullptr;
  SignInConfiguration configuration;
  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
  int Pending = 0;
};

}  // namespace zr
