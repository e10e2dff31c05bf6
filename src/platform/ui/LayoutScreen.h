#pragma once
// The size of the layout's whole screen in this run: what a rectangle with no parent
// rectangle is placed in. It follows the window (the input service's screen mapping), so a
// resized window re-lays every anchored screen out at the next frame; without an input
// service it is the reference portrait screen.

#include "platform/ui/Geometry.h"

namespace zr {

class Runtime;

Vec2 LayoutScreenSize(const Runtime& runtime);
bool LayoutScreenIsLandscape(const Runtime& runtime);

}  // namespace zr
