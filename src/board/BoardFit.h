#pragma once
// Scales its object so that the board inside it fits the object's own rectangle. The board's
// rectangle is its cells at their layout size, one cell per place of the grid, so a grid of
// many rows would run under the clue and a small one would sit lost in a corner. The board's
// own scale (the player's zoom) comes on top of this one.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class RectTransform;

class BoardFit : public ComponentOf<BoardFit> {
 public:
  static constexpr std::string_view kClassName = "BoardFit";

  RectTransform* Board = nullptr;  // the board's rectangle, centred in this object
  float MaxScale = 1.6f;           // small grids grow this far and no further

  void Update() override;

  // The scale that fits a board of that size into an area of that size; 1 for an empty board.
  static float FitScale(Vec2 board, Vec2 area, float max_scale);
};

}  // namespace zr
