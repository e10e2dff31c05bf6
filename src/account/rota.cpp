#include "account/rota.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace zr {

void rota::Update() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  // Kept within one turn, so that a long spin loses no precision.
  rect->Rotation = std::fmod(rect->Rotation + kDegreesPerFrame, 360.0f);
}

}  // namespace zr
