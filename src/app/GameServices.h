#pragma once
// Everything the game program hands the runtime, built from the command line: the data folder,
// preferences, network, cloud, links, ads, random draws, sign-in and pictures. Sound comes with the
// backend.

#include <memory>
#include <optional>

#include "app/GameSettings.h"
#include "platform/Result.h"
#include "platform/ads/AdSettings.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileLock.h"

namespace zr {

class AccountSignIn;
class AdService;
class Authentication;
class PictureStore;
class Application;
class CloudDatabase;
class Network;
class OidcClient;
class Preferences;
class Runtime;
class ShareBridge;

// The lock file of the data folder.
inline constexpr std::string_view kDataFolderLockName = "/.zerunda.lock";

class GameServices {
 public:
  // Takes the data folder's lock first: one game per folder. When another game holds it, the
  // error says so and folder_in_use (when given) is set.
  static Result<std::unique_ptr<GameServices>> Open(const GameSettings& settings,
                                                    bool* folder_in_use = nullptr);
  ~GameServices();

  const DataFolder& Folder() const { return *Data; }
  const AssetFolder& Assets() const { return *Bundled; }
  // The ad settings: built in, overridden by the data folder's ads.json.
  const AdSettings& AdConfig() const { return AdConfiguration; }
  // The services for the runtime; Audio and Input are the backend's.
  // The ads are not among them: see ConnectAds.
  Services View();
  // The ads post their events to the runtime's queue and run on its clock, so they are made
  // once the runtime exists; the caller puts them into the runtime's services.
  AdService* ConnectAds(MainThreadQueue& main_thread, const FrameTime& time);
  // Sharing on the desktop: pictures folder and clipboard (the runtime's, once the backend
  // is attached); its "share sheet" gives the focus back to this runtime at once.
  ShareBridge* ConnectShare(Runtime& runtime);
  // The sign-in and authentication services post their answers to the runtime's queue too:
  // made here, put into `into` (the runtime's services). An error when the provider cannot
  // start (its key cannot be kept, an OpenID Connect provider in a build without one).
  Status ConnectIdentity(MainThreadQueue& main_thread, Services& into);
  // Stops the cloud's and the network's workers, whose completions post to the runtime:
  // call before the runtime goes away.
  void StopWorkers();

 private:
  GameServices() = default;

  std::optional<DataFolder> Data;
  std::unique_ptr<FileLock> FolderLock;  // first in, last out: held while anything writes there
  std::optional<AssetFolder> Bundled;
  std::unique_ptr<Preferences> Prefs;
  std::unique_ptr<Network> Net;
  std::unique_ptr<CloudDatabase> Cloud;
  std::unique_ptr<CloudDatabase> ProfilesCloud;  // the embedded cloud, when Cloud is a server
  std::unique_ptr<Application> App;
  AdKind AdSource = AdKind::House;
  AdSettings AdConfiguration;
  std::unique_ptr<AdService> Ads;
  std::unique_ptr<ShareBridge> Sharing;
  std::optional<RandomSource> Random;
  std::unique_ptr<PictureStore> Pictures;
  std::unique_ptr<AccountSignIn> SignIn;
  std::unique_ptr<Authentication> Auth;
  GameSettings Settings;
  std::shared_ptr<OidcClient> Oidc;  // also the cloud's source of the player's token
  bool CloudIsTheProvider = false;
};

}  // namespace zr
