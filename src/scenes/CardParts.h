#pragma once
// Pieces the game's cards and panels are built from.

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Geometry.h"

namespace zr {

// A child of parent laid out at rect: its top-left corner and size in the parent's units.
GameObject& Boxed(GameObject& parent, std::string name, Rect rect);

}  // namespace zr
