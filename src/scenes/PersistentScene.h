#pragma once
// The scene the game opens first. Its objects:
//   "Persistent"   the run's state object (kept across scenes; only built on the first visit)
//   "Account_Manager"  the account file and display, and the sign-in flow (GoogleSignInDemo)
//   "Canvas"       the screen, with
//     "StartScreen"  the account screen: quit, title, the player's picture and greeting,
//                    sign-in or sign-out, the play button (Account_Manager.Play, also bound as
//                    Persistent.Play) and the skip button (Account_Manager.Passe and
//                    Persistent.Passe), the sister editions, the sign-in diagnostic line
//     "DSP"          hidden until Play or Passe shows it; carries DataSaved_Loader and
//                    FirstSliser, and holds
//       "Loading_Panel"  the loading screen: bar, step texts, internet line, hint, the
//                        loader's message and the retry button (DataSaved_Loader.Retry)
//     "SignInForm"   the local profiles' form (LocalSignInForm, UIManager), shown while a
//                    local sign-in waits: "LoginPanel" (a button per profile) and
//                    "RegistrationPanel" (the fields ProfileName and ProfileEmail)
//     "WarningLine"  the warning line (LogManager)
//   "AdManager"    the ad controller, and "HouseAds", the house ads' screen (both kept across
//                  scenes; only built on the first visit)
// Laid out in the units of the 720 x 1280 portrait reference screen.

#include <string>
#include <string_view>

#include "platform/ads/AdSettings.h"
#include "platform/runtime/Scene.h"
#include "platform/storage/AssetFolder.h"
#include "scenes/StoreLinks.h"
#include "shell/Persistent.h"

namespace zr {

inline constexpr std::string_view kPersistentSceneName = "Persistent";

// Names of the panels the first scene shows and hides (the script driver's `shown`).
inline constexpr std::string_view kPersistentPanels[] = {
    "StartScreen",     "DSP", "Loading_Panel", "SignInForm", "LoginPanel", "RegistrationPanel",
    "QuitConfirmPanel"};

struct PersistentSceneSettings {
  // The text of the built-in progress asset (ReadBuiltInProgress()).
  std::string BuiltInProgress;
  Test test = Test::No;  // --test
  Store store = Store::PlayStoree;
  std::string WebClientId = "zerunda-desktop";  // the client the ID tokens are issued for
  // The bundled pictures (the default profile picture among them); empty: none.
  std::string PicturesFolder{};
  // Local profiles while the cloud is a server: their progress stays on this device.
  bool ProfilesStayOnDevice = false;
  AdSettings Ads{};  // the ad controller's unit IDs and request keyword
  StoreLinks Links{};
};

// The built-in progress asset (AssetFolder::kProgressFile). When it cannot be read the error is
// logged and an empty progress record is returned: the loader then extends it to the grids.
std::string ReadBuiltInProgress(const AssetFolder& assets);

void BuildPersistentScene(Scene& scene, const PersistentSceneSettings& settings);

}  // namespace zr
