#pragma once
// A marker with no behaviour: scenes put it on the object that holds a group of screens, so
// that the group can be found by type.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class SetUpParent : public ComponentOf<SetUpParent> {
 public:
  static constexpr std::string_view kClassName = "SetUpParent";
};

}  // namespace zr
