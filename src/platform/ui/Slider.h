#pragma once
// A progress bar: a value between a minimum and a maximum, drawn as the filled share.

#include <algorithm>

#include "platform/runtime/Component.h"

namespace zr {

class Slider final : public ComponentOf<Slider> {
 public:
  static constexpr std::string_view kClassName = "Slider";

  float MinValue = 0.0f;
  float MaxValue = 1.0f;

  float Value() const { return Current; }
  // Kept within [MinValue, MaxValue].
  void SetValue(float value) {
    Current = std::clamp(value, MinValue, std::max(MinValue, MaxValue));
  }
  // The filled share, 0 to 1 (0 when the range is empty).
  float Normalized() const {
    return MaxValue > MinValue ? (Current - MinValue) / (MaxValue - MinValue) : 0.0f;
  }

 private:
  float Current = 0.0f;
};

}  // namespace zr
