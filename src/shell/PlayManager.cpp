#include "shell/PlayManager.h"

#include <cmath>

namespace zr {

std::span<const Operation> PlayManager::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(PlayManager, MouveSprite)};
  return kOperations;
}

void PlayManager::OnEnable() {
  go = false;
}

void PlayManager::MouveSprite() {
  go = true;
}

void PlayManager::Update() {
  if (go) {
    if (image) image->Sprite = Load;
    // Kept within one turn so that a long wait never loses precision.
    if (rect) rect->Rotation = std::fmod(rect->Rotation + kDegreesPerFrame, 360.0f);
  } else {
    if (image) image->Sprite = Play;
    if (rect) rect->Rotation = 0.0f;
  }
}

}  // namespace zr
