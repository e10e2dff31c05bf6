#include "scenes/ScreenLayout.h"

#include "ads/BannerStrip.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/AspectLayout.h"
#include "platform/ui/RectTransform.h"

namespace zr {

Anchoring PinnedOnReference(Rect rect, Vec2 anchor) {
  return Anchoring::Pinned(rect, anchor, kPortraitScreen);
}

Anchoring SpreadDown(Rect rect, Vec2 reference, float anchor_x) {
  const float middle = rect.Y + rect.Height * 0.5f;
  return Anchoring::Pinned(rect, {anchor_x, middle / (reference.Y - kBannerStripHeight)},
                           reference);
}

void LayOutParts(AspectLayout& layout, GameObject& parent, std::span<const LandscapePlace> places) {
  for (const auto& child : parent.Children()) {
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const Anchoring portrait =
        SpreadDown(rect->AnchoredRect(kPortraitScreen), kPortraitScreen, 0.5f);
    Anchoring landscape = portrait;
    for (const LandscapePlace& place : places)
      if (place.Name == child->Name())
        landscape = SpreadDown(place.Place, kLandscapeScreen, place.AnchorX);
    layout.Add(*rect, portrait, landscape);
  }
}

}  // namespace zr
