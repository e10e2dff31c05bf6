#pragma once
// A label that greets the player by name (the name and the greeting literal), whether or not
// the player entered signed in.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class NameCollecter : public ComponentOf<NameCollecter> {
 public:
  static constexpr std::string_view kClassName = "NameCollecter";
  void OnEnable() override;
};

}  // namespace zr
