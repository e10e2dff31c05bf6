/*
 * Recomputes one uniform scale every frame, so changes of either rectangle need no notification.
 */
#include "board/BoardFit.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace zr {

float BoardFit::FitScale(Vec2 board, Vec2 area, float max_scale) {
  if (board.X <= 0 || board.Y <= 0 || area.X <= 0 || area.Y <= 0) return 1.0f;
  // The tightest limit wins: 800 by 1600 into 800 by 800 gives 0.5.
  return std::min({area.X / board.X, area.Y / board.Y, max_scale});
}

void BoardFit::Update() {
  RectTransform* own = GetComponent<RectTransform>();
  if (!own || !Board) return;
  const float scale = FitScale(Board->Size(), own->Size(), MaxScale);
  own->LocalScale = {scale, scale};
}

}  // namespace zr
