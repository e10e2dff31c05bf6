#pragma once
// The new-grid badge: "1", pulsing, while the cloud holds a grid past the local ones (the
// loader found it), else "0" and still.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Animator;
class Text;

class Notification : public ComponentOf<Notification> {
 public:
  static constexpr std::string_view kClassName = "Notification";

  Text* SigneText = nullptr;
  Animator* anim = nullptr;

  void Update() override;
};

}  // namespace zr
