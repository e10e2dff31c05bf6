#pragma once
// Where the game scene's parts sit, for a portrait and a landscape screen, as anchorings
// (the layout's screen is 720 units wide in portrait and 720 tall in landscape; the other
// side is what the window's aspect makes it).
//
// Portrait, top to bottom: the bar, the tools, the board (whatever height is left), the clue,
// the answer, the keyboard at the foot above the banner's strip. Landscape: the bar across
// the top; under it the board on the right, and on the left a column as wide as the portrait
// screen with the tools at its top and the clue, the answer and the keyboard at its foot.

#include "platform/ui/Anchoring.h"
#include "scenes/ScreenLayout.h"

namespace zr {

class AspectLayout;
class GameObject;

struct GameLayout {
  // Sizes shared by both orientations, in layout units.
  static constexpr float kColumnWidth = 720.0f;  // the portrait screen, the landscape column
  static constexpr float kTopBarHeight = 96.0f;
  static constexpr float kToolBarTop = 100.0f;
  static constexpr float kToolBarHeight = 72.0f;
  static constexpr float kKeyboardHeight = 272.0f;
  static constexpr float kKeyHeight = 64.0f;
  static constexpr float kClueHeight = 80.0f;
  static constexpr float kAnswerHeight = 64.0f;
  static constexpr float kCell = 60.0f;  // a board cell before the board is fitted

  Anchoring TopBar;
  Anchoring ToolBar;
  Anchoring BoardArea;
  Anchoring Clue;
  Anchoring Answer;
  Anchoring Keyboard;   // the live keyboard and the resting one under it
  Anchoring SlideHint;  // over the keyboard's place

  static GameLayout Portrait();
  static GameLayout Landscape();
};

// The menu's parts (its direct children): in portrait spread down; in landscape in two
// columns, the titles and the small buttons on the left, the ways to play on the right.
void LayOutMenu(AspectLayout& layout, GameObject& menu);

}  // namespace zr
