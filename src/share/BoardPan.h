#pragma once
// Keeps the zoomed board inside its area and, in move mode, lets one finger (or the mouse)
// drag it there. A board larger than its area along an axis can move until its edge meets
// the area's edge, never further: no part of the area is left empty of board. Along an axis
// where it fits it stays centred, so at the start scale there is nothing to move.
// Two fingers are a zoom (PanZoom), not a move. Only a finger that came down on the area moves
// the board.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class RectTransform;

class BoardPan : public ComponentOf<BoardPan> {
 public:
  static constexpr std::string_view kClassName = "BoardPan";

  RectTransform* Area = nullptr;  // the board stays inside it

  void Start() override;
  void Update() override;

  // How far a board at `board` must move (screen units) to keep to the rule in `area`.
  static Vec2 ShiftInside(const Rect& board, const Rect& area);

 private:
  void Drag();
  void Move(Vec2 screen_shift);

  RectTransform* rt = nullptr;
  int Finger = -1;  // the finger that moves the board, -1: none
};

}  // namespace zr
