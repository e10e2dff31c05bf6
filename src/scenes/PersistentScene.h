#pragma once
// The scene the game opens first. Its objects:
//   "Persistent"   the run's state object (kept across scenes; only built on the first visit)
//   "Canvas"       the screen, with
//     "StartScreen"  title, the play button (Persistent.Play) and the skip button
//                    (Persistent.Passe)
//     "DSP"          hidden until Play or Passe shows it; carries DataSaved_Loader and
//                    FirstSliser, and holds
//       "Loading_Panel"  the loading screen: bar, step texts, internet line, hint, the
//                        loader's message and the retry button (DataSaved_Loader.Retry)
//   "AdManager"    the ad controller, and "HouseAds", the house ads' screen (both kept across
//                  scenes; only built on the first visit)
// Laid out in the units of the 720 x 1280 portrait reference screen.

#include <string>
#include <string_view>

#include "platform/ads/AdSettings.h"
#include "platform/runtime/Scene.h"
#include "platform/storage/AssetFolder.h"
#include "shell/Persistent.h"

namespace zr {

inline constexpr std::string_view kPersistentSceneName = "Persistent";

// Names of the panels the first scene shows and hides (the script driver's `shown`).
inline constexpr std::string_view kPersistentPanels[] = {"StartScreen", "DSP", "Loading_Panel"};

struct PersistentSceneSettings {
  // The text of the built-in progress asset (ReadBuiltInProgress()).
  std::string BuiltInProgress;
  Test test = Test::No;  // --test
  Store store = Store::PlayStoree;
  AdSettings Ads{};  // the ad controller's unit IDs and request keyword
};

// The built-in progress asset (AssetFolder::kProgressFile). When it cannot be read the error is
// logged and an empty progress record is returned: the loader then extends it to the grids.
std::string ReadBuiltInProgress(const AssetFolder& assets);

void BuildPersistentScene(Scene& scene, const PersistentSceneSettings& settings);

}  // namespace zr
