#pragma once
// Lays a screen out for the window's orientation: each listed rectangle has one anchoring for
// a portrait screen and one for a landscape screen, and the one that fits the layout's screen
// is applied when the object wakes and again whenever the window turns (a resize across the
// square). Put it on an object made before the ones it places, so that it runs first in a
// frame and the frame is drawn with the new layout.

#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Anchoring.h"

namespace zr {

class RectTransform;

class AspectLayout : public ComponentOf<AspectLayout> {
 public:
  static constexpr std::string_view kClassName = "AspectLayout";

  enum class Orientation { Portrait, Landscape };

  // Places the rectangle for the portrait screen at once; the right one at the next frame.
  void Add(RectTransform& rect, const Anchoring& portrait, const Anchoring& landscape);
  // The same anchoring in both orientations.
  void Add(RectTransform& rect, const Anchoring& both) { Add(rect, both, both); }

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

  // Applies the anchorings of that orientation to every listed rectangle.
  void Apply(Orientation orientation);

 private:
  struct Entry {
    RectTransform* Rect;
    Anchoring Portrait;
    Anchoring Landscape;
  };
  void Refresh();

  std::vector<Entry> Entries;
  bool Applied = false;
  Orientation Current = Orientation::Portrait;
};

}  // namespace zr
