#pragma once
// On a button that opens a link: hides its own object whenever it becomes active while the
// link is not set, so no button leads nowhere.

#include <functional>
#include <string>

#include "platform/runtime/Component.h"

namespace zr {

class HideWithoutLink : public ComponentOf<HideWithoutLink> {
 public:
  static constexpr std::string_view kClassName = "HideWithoutLink";

  // The link as it is when the button shows (read then: settings may come later).
  std::function<std::string()> Link;

  void OnEnable() override;
};

}  // namespace zr
