/*
 * Loads the stored account, shows it as connected or disconnected, copies it into Persistent and
 * fetches the profile picture. OnEnable must set Account_Path before Start reads the file.
 * Read_Account and Save_Account call each other: a missing or set-aside file leads to a save, and
 * a successful save leads back to a read, while failures go straight to Manage_Account and so end
 * the cycle. The connected state starts a picture task that may finish much later, so it looks at
 * ConnectedShown again before touching the image. The button operations pass on to Persistent or
 * the Application service and do nothing without them.
 */
#include "account/Account_Manager.h"

#include <filesystem>

#include "data/FileNames.h"
#include "data/RecordJson.h"
#include "platform/links/Application.h"
#include "platform/net/Network.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/Files.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureStore.h"
#include "platform/ui/Text.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
constexpr std::string_view kFileScheme = "file://";

// The file a file:// link names, when it lies inside the folder; empty otherwise.
std::string BundledPicturePath(std::string_view link, const std::string& folder) {
  // Without a folder, no file link is accepted.
  if (!link.starts_with(kFileScheme) || folder.empty()) return {};
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report failure here instead of throwing.
  std::error_code error;
  const fs::path inside =
      fs::weakly_canonical(fs::path(std::string(link.substr(kFileScheme.size()))), error);
  if (error) return {};
  const fs::path root = fs::weakly_canonical(fs::path(folder), error);
  if (error) return {};
  // Compared by path component, not by prefix: against /app/pics, the file /app/pics/a.png gives
  // a.png, while /app/pics2/a.png gives ../pics2/a.png and is refused.
  const fs::path relative = inside.lexically_relative(root);
  if (relative.empty() || relative.native().starts_with("..")) return {};
  return inside.string();
}

}  // namespace

std::span<const Operation> Account_Manager::Operations() const {
  // Static, because the returned span only points at the table and must stay valid after the call.
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(Account_Manager, Read_Account),
      ZR_OPERATION(Account_Manager, Manage_Account),
      ZR_OPERATION(Account_Manager, IsConnected),
      ZR_OPERATION(Account_Manager, IsDisConnected),
      ZR_OPERATION(Account_Manager, Passe),
      ZR_OPERATION(Account_Manager, Play),
      ZR_OPERATION(Account_Manager, Quit),
      ZR_OPERATION(Account_Manager, To_Classic_Mirvela),
      ZR_OPERATION(Account_Manager, To_Arabic_Mirvela),
      ZR_OPERATION(Account_Manager, To_Photos_Mirvela),
      ZR_OPERATION(Account_Manager, To_Francais_Mirvela),
  };
  return kOperations;
}

void Account_Manager::OnEnable() {
  if (Persistent::instance) Persistent::instance->GameIsReady = false;
  // The two parts are joined as they are, with no separator added.
  Account_Path = runtime().Settings().DataPath + std::string(kAccountFileName);
}

void Account_Manager::Start() {
  Read_Account();
}

void Account_Manager::Read_Account() {
  // Runs on every read, including the one after a save, so Persistent has this object's panels
  // before any account is shown.
  if (Persistent* state = Persistent::instance) {
    state->Signin_Panel = Signin_Panel;
    state->DSP = DSP;
  }
  if (!FileExists(Account_Path)) {
    // A first run stores the account held in memory. The save then calls this method again, which
    // finds the file and shows it, so nothing is left to do here.
    Save_Account(account);
    return;
  }
  Result<std::string> text = ReadWholeFile(Account_Path);
  if (!text) {
    // Unreadable where it is (a folder, no access): shown from memory, the file left alone.
    log::Error("account not read: " + text.ErrorMessage());
    Manage_Account();
    return;
  }
  Result<Account> parsed = ReadRecord<Account>(text.Value());
  if (!parsed) {
    // Moved aside and treated as the empty account, which then takes its place.
    Result<std::string> moved = MoveAside(Account_Path, parsed.ErrorMessage());
    // Nothing of the rejected record is used; both branches below start from an empty account.
    account = Account{};
    // If the move failed, the bad file is still in place and a save would overwrite its contents,
    // so the empty account is only shown.
    if (moved) {
      Save_Account(account);
    } else {
      Manage_Account();
    }
    return;
  }
  account = std::move(parsed).Value();
  Manage_Account();
}

// Taken by value because callers pass the account member itself, which the failure branch assigns
// to.
void Account_Manager::Save_Account(Account New_Account) {
  Status written = ReplaceFile(Account_Path, WriteRecord(New_Account));
  if (!written) {
    // Reading back would find the old file, or none and try again for ever: show what was meant
    // to be stored, for this run.
    log::Error("account not saved: " + written.ErrorMessage());
    account = std::move(New_Account);
    Manage_Account();
    return;
  }
  // What is shown comes from the file just written, through the same path as at start.
  Read_Account();
}

void Account_Manager::Manage_Account() {
  // Both fields are required: an account with a name but no email is shown as disconnected.
  if (!account.UserName.empty() && !account.UserEmail.empty()) {
    IsConnected();
  } else {
    IsDisConnected();
  }
}

void Account_Manager::IsConnected() {
  // Set before the download starts, since the task drops its picture when this is false.
  ConnectedShown = true;
  if (Hello) Hello->Value = account.UserName + std::string(kGreeting);
  if (Hello_anim) Hello_anim->SetEnabled(true);
  Persistent* state = Persistent::instance;
  if (state) {
    state->UserName = account.UserName;
    state->UserID = account.UserID;
    state->UserEmail = account.UserEmail;
    state->UserImageUrl = account.UserImageUrl;
  }
  if (Play_Direct_Button) Play_Direct_Button->SetActive(true);
  if (SignIn_Button) SignIn_Button->SetActive(false);
  if (SignOut_Button) SignOut_Button->SetActive(true);
  // Test mode gets the full connected display but fetches no picture.
  if (state && state->test == Test::Yes) return;
  LoadImage(CheckImageUrl(account.UserImageUrl));
}

void Account_Manager::IsDisConnected() {
  // Also tells a download still under way to leave the image alone.
  ConnectedShown = false;
  if (Hello) Hello->Value.clear();
  if (Hello_anim) Hello_anim->SetEnabled(false);
  if (Persistent* state = Persistent::instance) {
    // The fields are copied as they are, so a half-filled account reaches Persistent even while
    // shown as disconnected.
    state->UserName = account.UserName;
    state->UserID = account.UserID;
    state->UserEmail = account.UserEmail;
    state->UserImageUrl = account.UserImageUrl;
  }
  // Active in both states: playing does not depend on being connected.
  if (Play_Direct_Button) Play_Direct_Button->SetActive(true);
  if (SignIn_Button) SignIn_Button->SetActive(true);
  if (SignOut_Button) SignOut_Button->SetActive(false);
  if (User_Logo_image) {
    User_Logo_image->Sprite = DisConnected_Sprite;
    User_Logo_image->Color = kBlack;
  }
}

std::string Account_Manager::CheckImageUrl(std::string_view url) const {
  // An account without a picture link falls back to the imageUrl member.
  return url.empty() ? imageUrl : std::string(url);
}

void Account_Manager::LoadImage(std::string imageUri) {
  if (!IsLive()) return;  // a screen that is not shown downloads nothing
  StartTask(DownloadImage(std::move(imageUri)));
}

// Every failure logs its reason and ends the task, leaving the current picture in place. The link
// is a value parameter, so the coroutine frame owns it and it stays valid across the wait.
Task Account_Manager::DownloadImage(std::string imageUri) {
  std::string bytes;
  // File links are read at once, without suspending; other links go through the network.
  if (imageUri.starts_with(kFileScheme)) {
    const std::string path = BundledPicturePath(imageUri, PicturesFolder);
    if (path.empty()) {
      log::Error("profile picture not loaded: a file link outside the bundled pictures");
      co_return;
    }
    Result<std::string> read = ReadWholeFile(path);
    if (!read) {
      log::Error("profile picture not loaded: " + read.ErrorMessage());
      co_return;
    }
    bytes = std::move(read).Value();
  } else {
    Network* net = runtime().services().Net;
    // Tests the link and the network together; the message then tells which was missing, the
    // network coming first.
    if (!IsWebLink(imageUri) || !net) {
      log::Error(net ? "profile picture not loaded: not an http or https link"
                     : "profile picture not loaded: no network in this run");
      co_return;
    }
    WebRequest request;
    request.Url = imageUri;
    // Passes the size limit with the request; the check after both branches applies it to files as
    // well.
    request.MaxBytes = kMaxPictureBytes;
    // The task is suspended here, and the account may change before it resumes.
    WebResponse response = co_await Fetch(*net, std::move(request));
    if (response.Failed) {
      log::Error("profile picture not loaded: " + response.ErrorText);
      co_return;
    }
    bytes = std::move(response.Body);
  }
  if (bytes.size() > kMaxPictureBytes) {
    log::Error("profile picture not loaded: larger than " + std::to_string(kMaxPictureBytes) +
               " bytes");
    co_return;
  }
  PictureStore* pictures = runtime().services().Pictures;
  if (!pictures) {
    log::Error("profile picture not loaded: no picture decoder in this run");
    co_return;
  }
  Result<std::string> sprite = pictures->Add(bytes);
  if (!sprite) {
    log::Error("profile picture not loaded: " + sprite.ErrorMessage());
    co_return;
  }
  // A sign-out while the picture came keeps the disconnected picture.
  if (!ConnectedShown) co_return;
  if (User_Logo_image) {
    User_Logo_image->Sprite = sprite.Value();
    User_Logo_image->Color = kWhite;
  }
  // Persistent is looked up now, not held from before the wait, because it may have changed
  // meanwhile.
  if (Persistent::instance) Persistent::instance->My_Logo = sprite.Value();
}

void Account_Manager::Passe() {
  if (Persistent::instance) Persistent::instance->Passe();
}

void Account_Manager::Play() {
  if (Persistent::instance) Persistent::instance->Play();
}

void Account_Manager::Quit() {
  if (Application* app = runtime().services().App) app->Quit();
}

void Account_Manager::OpenLink(const std::string& link) {
  Application* app = runtime().services().App;
  if (!app) return;
  app->OpenURL(link);
}

void Account_Manager::To_Classic_Mirvela() {
  // The link is read at the moment of the click, so a value changed in Persistent since start is
  // the one opened.
  if (Persistent::instance) OpenLink(Persistent::instance->Link_Mirvela_Classic);
}
void Account_Manager::To_Arabic_Mirvela() {
  if (Persistent::instance) OpenLink(Persistent::instance->Link_Mirvela_Arabe);
}
void Account_Manager::To_Photos_Mirvela() {
  if (Persistent::instance) OpenLink(Persistent::instance->Link_Mirvela_Photos);
}
void Account_Manager::To_Francais_Mirvela() {
  if (Persistent::instance) OpenLink(Persistent::instance->Link_Mirvela_Francais);
}

}  // namespace zr
