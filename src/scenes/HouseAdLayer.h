#pragma once
// The house ads' own screen, above every scene: the banner strip at the foot and the card of
// a full-screen ad (HouseAd draws them from the ad service). Built once, with the run's first
// "Persistent" scene, and kept for the run. The ads promote the game's store page and its
// sister editions, with the links of the run's state object.

#include "platform/runtime/Scene.h"

namespace zr {

class Persistent;

inline constexpr int kHouseAdSortOrder = 100;  // above the scenes' screens

void BuildHouseAdLayer(Scene& scene, const Persistent& links);

}  // namespace zr
