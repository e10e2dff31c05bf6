#pragma once
// The "Game" scene: the mode menu, the board panel with its labels, the clue and answer, the
// on-screen keyboard, the navigation, hint, sound and mode buttons, the success panel, the
// help panel and the interstitial notice, and the game controller that ties them together.
// Laid out in layout units of the 720 x 1280 portrait screen.
//
// The scene expects the run's `Persistent` and `AdManager` to live already (they come with
// the "Persistent" scene and survive scene loads).

#include <string>

#include "platform/runtime/Scene.h"

namespace zr {

struct GameSceneSettings {
  int MaxCharactersToView = 3;  // letters revealed when a grid starts fresh
  std::string DeveloperPage = "https://play.google.com/store/apps/developer?id=Zerunda";
};

inline constexpr std::string_view kGameSceneName = "Game";

// Names of the panels the scene shows and hides (the script driver's `shown`).
inline constexpr std::string_view kGamePanels[] = {
    "Menu", "AllSolvedNotice", "LoadNewButton", "MirvelaPanel", "QuestionPanel", "ClavierPanel",
    "SuccesPanel", "AideOuPanel", "InterstitialInWay"};

void BuildGameScene(Scene& scene, const GameSceneSettings& settings = {});

}  // namespace zr
