#include "platform/ui/AspectLayout.h"

#include "platform/ui/LayoutScreen.h"

namespace zr {

void AspectLayout::Add(RectTransform& rect, const Anchoring& portrait, const Anchoring& landscape) {
  Entries.push_back({&rect, portrait, landscape});
  portrait.ApplyTo(rect);
}

void AspectLayout::Apply(Orientation orientation) {
  for (const Entry& entry : Entries)
    (orientation == Orientation::Landscape ? entry.Landscape : entry.Portrait).ApplyTo(*entry.Rect);
  Current = orientation;
  Applied = true;
}

void AspectLayout::Refresh() {
  const Orientation wanted =
      LayoutScreenIsLandscape(runtime()) ? Orientation::Landscape : Orientation::Portrait;
  if (!Applied || wanted != Current) Apply(wanted);
}

}  // namespace zr
