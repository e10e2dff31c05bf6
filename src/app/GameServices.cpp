#include "app/GameServices.h"

#include <cstdlib>
#include <random>

#include "account/CloudProgress.h"
#include "platform/ads/HouseAdService.h"
#include "platform/ads/NoAdService.h"
#include "platform/cloud/OpenCloud.h"
#include "platform/identity/LocalAuthentication.h"
#include "platform/identity/LocalProfiles.h"
#include "platform/identity/OidcAuthentication.h"
#include "platform/identity/OidcSignIn.h"
#include "platform/links/Application.h"
#include "platform/links/DesktopApplication.h"
#include "platform/net/CurlNetwork.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/share/DesktopShareBridge.h"
#include "platform/share/PicturesFolder.h"
#include "platform/storage/AfterReplace.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/Files.h"
#include "platform/ui/PictureStore.h"

namespace zr {

namespace {

// How long the exit waits for the player's last progress to reach a served cloud.
constexpr double kExitWriteSeconds = 10.0;

}  // namespace

Result<std::unique_ptr<GameServices>> GameServices::Open(const GameSettings& settings,
                                                         bool* folder_in_use) {
  std::unique_ptr<GameServices> services(new GameServices);
  services->Settings = settings;

  Result<AssetFolder> assets = AssetFolder::Locate(settings.Assets);
  if (!assets) return Error{assets.ErrorMessage()};
  services->Bundled.emplace(std::move(assets).Value());

  Result<DataFolder> folder = DataFolder::Open(settings.DataDir);
  if (!folder) return Error{"cannot use the data folder: " + folder.ErrorMessage()};
  services->Data.emplace(std::move(folder).Value());
  const std::string& path = services->Data->Path();
  services->FolderLock = std::make_unique<FileLock>(path + std::string(kDataFolderLockName));
  switch (services->FolderLock->Outcome()) {
    case FileLock::State::Held:
      break;
    case FileLock::State::InUse:
      if (folder_in_use) *folder_in_use = true;
      return Error{"another zerunda is playing with the data folder " + path + ": close it first"};
    case FileLock::State::Failed:
      // A folder that cannot even hold the lock file (read-only, full) cannot be written by a
      // second game either: this one plays with what it can read.
      log::Error("the data folder is not locked: " + services->FolderLock->ErrorText());
      break;
  }
  // No other game writes here now: what a killed writer left is garbage.
  if (services->FolderLock->Outcome() == FileLock::State::Held)
    if (int removed = RemoveLeftoverTemporaries(path, ""))
      log::Info("removed " + std::to_string(removed) + " leftover temporary files from " + path);
  services->Prefs = std::make_unique<FilePreferences>(*services->Data);
  services->AdSource = settings.Ads;
  services->AdConfiguration = ReadAdSettings(*services->Data);

  NetSettings net;
  net.Offline = settings.Offline;
  if (!settings.Probe.empty()) net.ProbeUrl = settings.Probe;
  services->Net = std::make_unique<CurlNetwork>(net);

  CloudSettings cloud;
  cloud.SeedGridsPath = services->Bundled->File(AssetFolder::kGridsFile);
  // The token is a secret: it comes from the environment, never from the command line.
  if (const char* token = std::getenv("ZERUNDA_CLOUD_TOKEN")) cloud.AccessToken = token;
  cloud.InMemoryWhenUnwritable = true;  // the grids and the progress are enough to play
  if (settings.Accounts == AccountsProvider::Oidc) {
    std::string issuer = settings.AccountsIssuer;
    while (!issuer.empty() && issuer.back() == '/') issuer.pop_back();
    Result<std::string> session = services->Data->FilePath(kOidcSessionFileName);
    if (!session) return Error{session.ErrorMessage()};
    services->Oidc = std::make_shared<OidcClient>(
        OidcClientSettings{issuer, settings.ClientId, session.Value()});
    std::string cloud_base = settings.Cloud;
    while (!cloud_base.empty() && cloud_base.back() == '/') cloud_base.pop_back();
    services->CloudIsTheProvider = cloud_base == issuer;
    cloud.Tokens = services->Oidc;
  }
  Result<std::unique_ptr<CloudDatabase>> database =
      OpenCloud(settings.Cloud, *services->Data, cloud);
  if (!database) return Error{"cannot open the cloud: " + database.ErrorMessage()};
  services->Cloud = std::move(database).Value();

  // A headless run opens no links on the desktop: it records them.
  if (settings.Headless) {
    services->App = std::make_unique<RecordedApplication>();
  } else {
    services->App = std::make_unique<DesktopApplication>();
  }
  services->Random.emplace(settings.Seed ? *settings.Seed : std::random_device{}());
  services->Pictures = std::make_unique<PictureStore>();
  return services;
}

GameServices::~GameServices() {
  StopWorkers();
}

Services GameServices::View() {
  Services view;
  view.Prefs = Prefs.get();
  view.Cloud = Cloud.get();
  view.Net = Net.get();
  view.App = App.get();
  view.Random = Random ? &*Random : nullptr;
  view.Pictures = Pictures.get();
  return view;
}

AdService* GameServices::ConnectAds(MainThreadQueue& main_thread, const FrameTime& time) {
  if (AdSource == AdKind::None)
    Ads = std::make_unique<NoAdService>(main_thread);
  else
    Ads = std::make_unique<HouseAdService>(main_thread, time, AdConfiguration);
  return Ads.get();
}

ShareBridge* GameServices::ConnectShare(Runtime& runtime) {
  Sharing = std::make_unique<DesktopShareBridge>(runtime.services().Copy, FindPicturesFolder,
                                                 [&runtime] { runtime.SetApplicationFocus(true); });
  return Sharing.get();
}

Status GameServices::ConnectIdentity(MainThreadQueue& main_thread, Services& into) {
  if (Settings.Accounts == AccountsProvider::Oidc) {
    SignIn = std::make_unique<OidcSignIn>(Oidc, *App, main_thread);
    Auth = std::make_unique<OidcAuthentication>(Oidc, CloudIsTheProvider, main_thread);
    into.SignIn = SignIn.get();
    into.Auth = Auth.get();
    return Success();
  }
  // Local profiles belong to this device: they live in the embedded cloud, which is the game's
  // cloud unless that is a server.
  CloudDatabase* device_cloud = Cloud.get();
  if (Settings.Cloud != "local" && !Settings.Cloud.starts_with("local:")) {
    Result<std::unique_ptr<CloudDatabase>> embedded = OpenCloud("local", *Data, CloudSettings{});
    if (!embedded) return Error{"cannot open the local profiles: " + embedded.ErrorMessage()};
    ProfilesCloud = std::move(embedded).Value();
    device_cloud = ProfilesCloud.get();
  }
  Result<LocalTokens> tokens = LocalTokens::Open(*Data);
  if (!tokens) return Error{tokens.ErrorMessage()};
  SignIn = std::make_unique<LocalProfiles>(*device_cloud, tokens.Value(), main_thread);
  Auth = std::make_unique<LocalAuthentication>(std::move(tokens).Value(), main_thread);
  into.SignIn = SignIn.get();
  into.Auth = Auth.get();
  return Success();
}

void GameServices::StopWorkers() {
  // A signed-in player's last progress goes out while the cloud still takes it.
  if (Cloud) {
    CloudProgress::WriteAtExit();
    Cloud->Settle(kExitWriteSeconds);
  }
  // The sign-in side first: it reads and writes through the clouds.
  SignIn.reset();
  Auth.reset();
  ProfilesCloud.reset();
  Cloud.reset();
  Net.reset();
  FinishFolderFlushes();
}

}  // namespace zr
