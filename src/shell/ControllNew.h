#pragma once
// Shows the new-grids button when the loader found a grid in the cloud past the last local
// one. It never hides it: LoadNew hides its own object after a download.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class ControllNew : public ComponentOf<ControllNew> {
 public:
  static constexpr std::string_view kClassName = "ControllNew";

  GameObject* LoaderButton = nullptr;  // the object that carries LoadNew

  void OnEnable() override;
};

}  // namespace zr
