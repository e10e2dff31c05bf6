#pragma once
// On objects that only the builds for the main store show: hides its own object in any other
// build.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Persistent;

class Hideer : public ComponentOf<Hideer> {
 public:
  static constexpr std::string_view kClassName = "Hideer";

  Persistent* persistent = nullptr;  // found when the object becomes active

  void OnEnable() override;
};

}  // namespace zr
