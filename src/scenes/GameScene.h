#pragma once
// The "Game" scene: the mode menu with the new-grids button, the board panel with its labels,
// the clue and answer, the on-screen keyboard, the navigation, hint, sound, mode and start-over
// buttons, the start-over question, the success panel, the help panel and the interstitial
// notice, and the game controller that ties them together. Laid out in layout units of the
// 720 x 1280 portrait screen; the board is scaled to fit its area whatever the grid's size.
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
    "Menu",         "AllSolvedNotice", "LoadNewButton", "MirvelaPanel",    "QuestionPanel",
    "ClavierPanel", "DelleteAllPanel", "SuccesPanel",   "AideOuPanel",     "InterstitialInWay",
    "PromoPanel",   "HouseAdCard",     "ShareNotice",   "QuitConfirmPanel"};

class TouchBinder;

// Wires a cell template's touches to its Careau: press, slide and release on a letter cell,
// a tap on a clue cell.
void BindCellTouches(TouchBinder& binder, bool letter_cell);

void BuildGameScene(Scene& scene, const GameSceneSettings& settings = {});

}  // namespace zr
