#pragma once
// The player's button for the new grids, shown when the loader found a grid in the cloud
// past the last local one. Pressing it downloads the whole grids record, checks it, replaces
// the grids in memory and on file (the file before it is kept as NAME.previous), and hides
// the button. A download with fewer grids than the player has is refused, and a broken
// version of a grid the player has leaves theirs in place.
//
// Three looks: ready (pressable, download caption), loading (not pressable) and offline (not
// pressable, no-internet caption, over the other two). A download that fails or gets no
// answer in time goes back to ready, so the player can try again.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zr {

class LoadNew : public ComponentOf<LoadNew> {
 public:
  static constexpr std::string_view kClassName = "LoadNew";
  std::span<const Operation> Operations() const override;

  // Captions, stored shaped and in display order: "download the new grids", "grids loading",
  // "no internet".
  static constexpr std::string_view kReadyCaption = "ﺓﺪﻳﺪﺠﻟﺍ ﺕﺎﻜﺒﺸﻟﺍ ﻞﻴﻤﺤﺗ";
  static constexpr std::string_view kLoadingCaption = "...ﺕﺎﻜﺒﺸﻟﺍ ﻞﻴﻤﺤﺗ ﻱﺭﺎﺟ";
  static constexpr std::string_view kOfflineCaption = "!..ﺖﻴﻧﺮﺘﻧﺍ ﺪﺟﻮﻳ ﻻ";

  // The grids file before a download replaced it: "mirvelaDadasa.json.previous".
  static constexpr std::string_view kPreviousSuffix = ".previous";

  Text* info = nullptr;
  GameObject* sliderObject = nullptr;
  Button* button = nullptr;  // the button of this object, bound to LoadNew.LoadJson
  bool buttonClicked = false;
  bool JsonLoaded = false;

  void OnEnable() override;
  void Update() override;
  void LoadJson();
  void SaveMirvelaToJson();

 private:
  Task Download();
  bool Reachable();
  void SetPressable(bool pressable);
};

}  // namespace zr
