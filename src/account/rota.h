#pragma once
// A spinner: turns its object 3 degrees clockwise every frame, whatever the frame's length (a
// full turn in 120 frames).

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class rota : public ComponentOf<rota> {
 public:
  static constexpr std::string_view kClassName = "rota";
  static constexpr float kDegreesPerFrame = -3.0f;  // counter-clockwise is positive

  void Update() override;
};

}  // namespace zr
