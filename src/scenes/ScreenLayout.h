#pragma once
// Anchorings for screens drawn on the 720 x 1280 portrait screen: held at a point of a parent
// of any shape, or spread down a taller screen, with a landscape place for each part by name.

#include <span>
#include <string_view>

#include "platform/ui/Anchoring.h"

namespace zr {

class AspectLayout;
class GameObject;

inline constexpr Vec2 kPortraitScreen{720.0f, 1280.0f};
inline constexpr Vec2 kLandscapeScreen{1280.0f, 720.0f};

// A rectangle drawn on the portrait screen, held at one point of its parent.
Anchoring PinnedOnReference(Rect rect, Vec2 anchor);

// A part drawn on a reference screen, held at anchor_x across, whose middle moves down in
// proportion as the screen above the banner's strip grows: a column of parts spreads over a
// taller screen and keeps its order and its sizes.
Anchoring SpreadDown(Rect rect, Vec2 reference, float anchor_x);

// Where a part goes on the 1280 x 720 landscape screen (spread down a taller one), held at
// AnchorX across (a quarter for a left column, three quarters for a right one).
struct LandscapePlace {
  std::string_view Name;
  Rect Place;
  float AnchorX;
};

// The direct children of parent, as drawn on the portrait screen: spread down in portrait,
// and in landscape at their place by name (a part with none keeps its portrait anchoring).
void LayOutParts(AspectLayout& layout, GameObject& parent, std::span<const LandscapePlace> places);

}  // namespace zr
