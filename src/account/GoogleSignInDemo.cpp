/*
 * Runs sign-in as a chain of asynchronous steps. Awake prepares the configuration and checks the
 * cloud dependencies, which sets `auth` once they are available. A sign-in call goes through
 * StartSignIn to the account service, its answer to OnAuthenticationFinished, and the ID token on
 * to `auth`; a successful answer there is stored and starts the progress fetch. Each callback is
 * wrapped by WhileAlive, and Pending counts the sign-in answers still to come.
 */
#include "account/GoogleSignInDemo.h"

#include "account/Account_Manager.h"
#include "account/DisplayNames.h"
#include "account/LogManager.h"
#include "platform/net/Network.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Text.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

constexpr std::string_view kSignInFailed = "تعذر تسجيل الدخول";   // sign-in failed
constexpr std::string_view kOffline = "لا يوجد اتصال بالإنترنت";  // no internet connection

void Warn(std::string_view logical) {
  LogManager::ShowWarning(ShapeArabic(logical));
}

}  // namespace

std::span<const Operation> GoogleSignInDemo::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(GoogleSignInDemo, SignInWithGoogle),
      ZR_OPERATION(GoogleSignInDemo, SignOutFromGoogle),
      ZR_OPERATION(GoogleSignInDemo, OnSignIn),
      ZR_OPERATION(GoogleSignInDemo, OnSignInSilently),
      ZR_OPERATION(GoogleSignInDemo, OnGamesSignIn),
      ZR_OPERATION(GoogleSignInDemo, OnSignOut),
      ZR_OPERATION(GoogleSignInDemo, OnDisconnect),
      ZR_OPERATION(GoogleSignInDemo, CheckCloudDependencies),
  };
  return kOperations;
}

// Only the scene settings are copied. The copy gets its own Alive flag, a zero Pending and no
// `auth`, so answers owed to the original never count for it; its own Awake fills in the rest.
GoogleSignInDemo::GoogleSignInDemo(const GoogleSignInDemo& other)
    : ComponentOf(other),
      infoText(other.infoText),
      account_Manager(other.account_Manager),
      webClientId(other.webClientId) {}

template <class Work>
auto GoogleSignInDemo::WhileAlive(Work work) {
  // The flag lives apart from this object, so it can be tested after the object is freed. A failed
  // lock means the object is gone; a false value means OnDestroy has run although the memory may
  // still exist. In both cases the result is dropped before `work` touches `this`.
  return [alive = std::weak_ptr<bool>(Alive), work = std::move(work)](auto result) mutable {
    if (auto held = alive.lock(); held && *held) work(std::move(result));
  };
}

// The client ID is copied into the configuration only here, so SetWebClientId must be called
// before Awake to have an effect.
void GoogleSignInDemo::Awake() {
  configuration.RequestEmail = true;
  configuration.RequestIdToken = true;
  configuration.WebClientId = webClientId;
  CheckCloudDependencies();
}

void GoogleSignInDemo::OnDestroy() {
  *Alive = false;
}

// Covers an object that is destroyed without OnDestroy having been called.
GoogleSignInDemo::~GoogleSignInDemo() {
  *Alive = false;
}

void GoogleSignInDemo::Append(std::string_view text) {
  if (infoText) infoText->Value += text;
}

void GoogleSignInDemo::AddToInformation(std::string_view str) {
  Append("\n");
  Append(str);
}

AccountSignIn* GoogleSignInDemo::SignInService() {
  return runtime().services().SignIn;
}

void GoogleSignInDemo::CheckCloudDependencies() {
  Authentication* service = runtime().services().Auth;
  if (!service) {
    Append("task.Not Completed \n");
    AddToInformation(
        "Dependency check was not completed. Error : no authentication service in this run");
    return;
  }
  service->CheckDependencies(WhileAlive([this, service](DependencyCheck check) {
    if (!check.Completed) {
      Append("task.Not Completed \n");
      AddToInformation("Dependency check was not completed. Error : " + check.ErrorMessage);
      return;
    }
    Append("task.IsCompleted \n");
    if (check.Available) {
      Append("auth uploaded \n");
      // The only place that sets `auth`; until this answer comes, SignInWithGoogleOnCloud refuses
      // to continue.
      auth = service;
    } else {
      AddToInformation(std::string("Could not resolve all ") + kCloudKitName +
                       " dependencies: " + check.StatusName);
    }
  }));
}

void GoogleSignInDemo::SignInWithGoogle() {
  OnSignIn();
}

void GoogleSignInDemo::SignOutFromGoogle() {
  OnSignOut();
}

void GoogleSignInDemo::OnSignIn() {
  // The configuration is kept between calls, so each entry point sets both flags; otherwise a
  // sign-in after OnGamesSignIn would still run as a game sign-in without an ID token.
  configuration.UseGameSignIn = false;
  configuration.RequestIdToken = true;
  Append("OnSignIn clicked \n");
  AddToInformation("Calling SignIn");
  StartSignIn(false);
}

void GoogleSignInDemo::OnSignInSilently() {
  configuration.UseGameSignIn = false;
  configuration.RequestIdToken = true;
  AddToInformation("Calling SignIn Silently");
  StartSignIn(true);
}

void GoogleSignInDemo::OnGamesSignIn() {
  configuration.UseGameSignIn = true;
  configuration.RequestIdToken = false;
  AddToInformation("Calling Games SignIn");
  StartSignIn(false);
}

void GoogleSignInDemo::StartSignIn(bool silently) {
  AccountSignIn* service = SignInService();
  if (!service) {
    AddToInformation("Got Unexpected Exception?!?no sign-in service in this run");
    return;
  }
  // Being offline only warns. The sign-in still starts, and the service's own answer decides how
  // it ends.
  if (Network* net = runtime().services().Net;
      net && net->Reachability() == InternetReachability::NotReachable)
    Warn(kOffline);
  service->Configure(configuration);
  // Counted before the service is called, so Waiting is already true however soon the answer
  // comes.
  ++Pending;
  auto done = WhileAlive([this](SignInResult result) {
    // Lowered before the handler runs, because a successful answer raises it again for the
    // authentication step. Pending goes 1, 0, 1 within this one callback, so a frame update sees
    // no gap in Waiting.
    --Pending;
    OnAuthenticationFinished(result);
  });
  if (silently) {
    service->SignInSilently(std::move(done));
  } else {
    service->SignIn(std::move(done));
  }
}

// Only SignedIn leaves the switch and goes on to the cloud step. A failure shows the player a
// warning and logs the first inner error, or ErrorText when there is none; a cancelled sign-in
// gets a diagnostic line but no warning.
void GoogleSignInDemo::OnAuthenticationFinished(const SignInResult& task) {
  switch (task.Outcome) {
    case SignInOutcome::Failed:
      if (!task.InnerErrors.empty()) {
        const SignInError& first = task.InnerErrors.front();
        AddToInformation("Got Error: " + first.StatusName + " " + first.Message);
      } else {
        AddToInformation("Got Unexpected Exception?!?" + task.ErrorText);
      }
      Warn(kSignInFailed);
      return;
    case SignInOutcome::Cancelled:
      AddToInformation("Canceled");
      return;
    case SignInOutcome::SignedIn:
      break;
  }
  AddToInformation("Welcome: " + task.User.DisplayName + "!");
  AddToInformation("Email = " + task.User.Email);
  AddToInformation("Email = " + task.User.Email);
  Append("good \n");
  SignInWithGoogleOnCloud(task.User.IdToken);
}

void GoogleSignInDemo::SignInWithGoogleOnCloud(std::string idToken) {
  if (!auth) {
    AddToInformation("Sign-in not stored: the cloud services are not available");
    Warn(kSignInFailed);
    return;
  }
  ++Pending;
  auth->SignIn(CredentialFromIdToken(std::move(idToken)), WhileAlive([this](AuthResult result) {
                 --Pending;
                 if (result.Cancelled) return;
                 if (result.Failed) {
                   if (!result.InnerErrors.empty()) {
                     const AuthError& first = result.InnerErrors.front();
                     // The code line needs a non-zero code from the authentication service; the
                     // warning below is shown for every failure, with or without it.
                     if (first.FromAuthService && first.Code != 0)
                       AddToInformation("\nError code = " + std::to_string(first.Code) +
                                        " Message = " + first.Message);
                   }
                   Warn(kSignInFailed);
                   return;
                 }
                 AddToInformation("Sign In Successful.");
                 const AuthenticatedUser& user = result.User;
                 Account account;
                 account.UserName = NormaliseDisplayName(user.DisplayName, user.Email);
                 account.UserID = user.UserId;
                 account.UserEmail = user.Email;
                 // A user without a photo gets an empty link.
                 account.UserImageUrl = user.PhotoUrl.value_or(std::string());
                 if (account_Manager) account_Manager->Save_Account(std::move(account));
                 // After the account is stored: the fetch reads Persistent.UserID.
                 if (Persistent::instance) Persistent::instance->LoadDataSaver();
               }));
}

void GoogleSignInDemo::OnSignOut() {
  AddToInformation("Calling SignOut");
  if (AccountSignIn* service = SignInService()) service->SignOut();
  // Signing out is stored as an empty account through the same path as signing in, and happens
  // even when no sign-in service exists.
  if (account_Manager) account_Manager->Save_Account(Account{});
}

void GoogleSignInDemo::OnDisconnect() {
  AddToInformation("Calling Disconnect");
  if (AccountSignIn* service = SignInService()) service->Disconnect();
  if (account_Manager) account_Manager->Save_Account(Account{});
}

}  // namespace zr
