#pragma once
// The default sign-in provider: profiles of the players of this device, kept in the embedded
// cloud under "LocalProfiles" ({"Last": ID, "People": {ID: {"Name":…, "Email":…}}}). An
// interactive sign-in opens the game's form (FormRequested): the player picks a profile or makes
// one with a display name and an e-mail address; the answer carries an ID token signed on this
// device (LocalTokens) that LocalAuthentication checks. The user ID is a key-safe digest of the
// e-mail address, so one address is one profile. A silent sign-in reuses the last profile;
// signing out forgets it.
//
// Everything here runs on the main thread; cloud answers come back through the main-thread
// queue, and so do the answers to the caller.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/identity/AccountSignIn.h"
#include "platform/identity/LocalTokens.h"
#include "platform/runtime/MainThreadQueue.h"

namespace zr {

inline constexpr std::string_view kCloudLocalProfiles = "LocalProfiles";

struct LocalProfile {
  std::string UserId;
  std::string DisplayName;
  std::string Email;
};

// The user ID of an e-mail address: the first 40 hex digits of the SHA-256 of the address in
// lower case.
std::string LocalUserId(std::string_view email);
// An address the form accepts: one '@' between a non-empty local part and a domain with a dot,
// no spaces or control characters, at most 254 bytes.
bool IsPlausibleEmail(std::string_view email);

class LocalProfiles : public AccountSignIn {
 public:
  static constexpr std::size_t kMaxNameUnits = 64;

  LocalProfiles(CloudDatabase& device_cloud, LocalTokens tokens, MainThreadQueue& main_thread);
  ~LocalProfiles() override;

  void Configure(const SignInConfiguration& configuration) override { Current = configuration; }
  void SignIn(SignInDone done) override;
  void SignInSilently(SignInDone done) override;
  void SignOut() override;
  void Disconnect() override { SignOut(); }

  // The form's side. FormRequested: a sign-in waits for the player, with the profiles known.
  bool FormRequested() const { return Asking; }
  const std::vector<LocalProfile>& Profiles() const { return Known; }
  // Signs in as the profile at that place of Profiles(); false when there is none.
  bool Choose(std::size_t index);
  // Makes (or, for a known address, renames) a profile and signs in with it; why not, when the
  // name or the address is not acceptable.
  Status Create(std::string_view display_name, std::string_view email);
  void Cancel();

 private:
  void ReadProfiles(std::function<void(std::vector<LocalProfile>, std::string last)> then);
  void Answer(SignInResult result);
  void SignInAs(const LocalProfile& profile);
  SignedInUser UserFor(const LocalProfile& profile) const;

  CloudDatabase& Cloud;
  LocalTokens Tokens;
  MainThreadQueue& MainThread;
  SignInConfiguration Current;
  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
  SignInDone Pending;
  bool Asking = false;
  std::vector<LocalProfile> Known;
};

}  // namespace zr
