/*
 * Registers the builders of both scenes under their names; the persistent scene's settings are
 * filled in once here and copied into its builder, which therefore holds no reference to options.
 */
#include "GameScenes.h"

#include "scenes/GameScene.h"
#include "scenes/PersistentScene.h"

namespace zr {

void RegisterGameScenes(Runtime& runtime, const GameOptions& options) {
  PersistentSceneSettings persistent;
  persistent.BuiltInProgress = ReadBuiltInProgress();
  persistent.test = options.Test ? Test::Yes : Test::No;
  runtime.RegisterScene(std::string(kPersistentSceneName), [persistent](Scene& scene) {
    BuildPersistentScene(scene, persistent);
  });
  runtime.RegisterScene(std::string(kGameSceneName), [](Scene& scene) { BuildGameScene(scene); });
}

}  // namespace zr
