#pragma once
// The play button that turns into a spinning loading sign once pressed: the idle sprite and
// no rotation until MouveSprite, then the loading sprite turning 3 degrees clockwise a frame
// (tied to the frame, not to time).

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

class PlayManager : public ComponentOf<PlayManager> {
 public:
  static constexpr std::string_view kClassName = "PlayManager";
  std::span<const Operation> Operations() const override;

  static constexpr float kDegreesPerFrame = -3.0f;  // negative: clockwise on screen

  std::string Play;  // sprite shown while idle
  std::string Load;  // sprite shown while loading
  Image* image = nullptr;
  RectTransform* rect = nullptr;  // the object's rectangle, which turns
  bool go = false;

  void OnEnable() override;
  void Update() override;
  void MouveSprite();
};

}  // namespace zr
