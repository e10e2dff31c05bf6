#pragma once
// A rectangle filled with a sprite (by name; an empty name is a plain colour fill), tinted
// by its colour.

#include <string>

#include "platform/ui/Graphic.h"

namespace zr {

class Image final : public ComponentOf<Image, Graphic> {
 public:
  static constexpr std::string_view kClassName = "Image";

  std::string Sprite;
  float CornerRadius = 0.0f;  // layout units; 0 is a sharp rectangle
};

}  // namespace zr
