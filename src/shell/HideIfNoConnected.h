#pragma once
// On objects for signed-in players: hides its own object when the player entered without
// signing in. Before any choice (NotSelected) the object stays.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class HideIfNoConnected : public ComponentOf<HideIfNoConnected> {
 public:
  static constexpr std::string_view kClassName = "HideIfNoConnected";

  void OnEnable() override;
};

}  // namespace zr
