#pragma once
// The few colours a renderer uses on its own, beyond what widgets carry: the ground behind
// everything, the look of a disabled control and of a slider. The game hands them over.

#include "platform/ui/Color.h"

namespace zr {

struct RenderStyle {
  // Neutral until the game says otherwise.
  Rgba Background{0, 0, 0};      // the screen's top
  Rgba BackgroundDeep{0, 0, 0};  // the screen's bottom, and the clear colour
  Rgba Disabled{128, 128, 128};  // a disabled control leans toward this
  Rgba SliderTrack{64, 64, 64};
  Rgba SliderFill{192, 192, 192};
};

}  // namespace zr
