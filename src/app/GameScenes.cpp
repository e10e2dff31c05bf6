#include "app/GameScenes.h"

#include "app/GameServices.h"
#include "platform/runtime/Log.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentScene.h"

namespace zr {

void RegisterGameScenes(Runtime& runtime, const GameSettings& settings, const AssetFolder& assets,
                        const AdSettings& ads) {
  PersistentSceneSettings persistent;
  persistent.Ads = ads;
  persistent.BuiltInProgress = ReadBuiltInProgress(assets);
  persistent.test = settings.Test ? Test::Yes : Test::No;
  persistent.store = settings.store;
  persistent.Links = settings.Links;
  persistent.PicturesFolder = assets.File("pictures");
  persistent.ProfilesStayOnDevice = settings.Accounts == AccountsProvider::Local &&
                                    settings.Cloud != "local" &&
                                    !settings.Cloud.starts_with("local:");
  runtime.RegisterScene(std::string(kPersistentSceneName),
                        [persistent](Scene& scene) { BuildPersistentScene(scene, persistent); });
  GameSceneSettings game;
  game.DeveloperPage = settings.Links.Developer;
  runtime.RegisterScene(std::string(kGameSceneName),
                        [game](Scene& scene) { BuildGameScene(scene, game); });
}

void StartGame(Runtime& runtime, GameServices& services, const GameSettings& settings) {
  runtime.services().Ads = services.ConnectAds(runtime.MainThread(), runtime.Time());
  // Without a provider the game still plays; the account screen says sign-in is not possible.
  if (Status identity = services.ConnectIdentity(runtime.MainThread(), runtime.services());
      !identity)
    log::Error("no sign-in: " + identity.ErrorMessage());
  RegisterGameScenes(runtime, settings, services.Assets(), services.AdConfig());
  runtime.LoadScene(kPersistentSceneName);
}

}  // namespace zr
