#include "scenes/WordFeedback.h"

#include <cmath>
#include <numbers>

#include "board/Careau.h"
#include "board/InstintiateCareaux.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "scenes/SlotBoxes.h"

namespace zr {

void WordFeedback::Watch(InstintiateCareaux& board) {
  board.OnWordChecked = [this](bool accepted, const std::vector<std::string>& slots,
                               const std::vector<Careau*>& filled) {
    if (accepted)
      PopIn(filled);
    else
      ShowRefused(slots);
  };
}

void WordFeedback::ShowRefused(const std::vector<std::string>& slots) {
  if (!Refused) return;
  StopAllTasks();
  Refused->Show(slots);
  Refused->Paint(RefusedFace, RefusedLetter);
  Refused->gameObject().SetActive(true);
  StartTask(Shake());
}

void WordFeedback::PopIn(const std::vector<Careau*>& filled) {
  for (Careau* cell : filled) {
    GameObject* label = cell ? cell->gameObject().FindChild("Label") : nullptr;
    RectTransform* rect = label ? label->GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    rect->LocalScale = {0.4f, 0.4f};
    Tween::Scale(*rect, {1.0f, 1.0f}, kPopSeconds, Ease::Spring);
  }
}

void WordFeedback::Update() {
  // A new word took the answer panel: the refused one has had its moment.
  if (Refused && Refused->gameObject().ActiveSelf() && AnswerPanel && AnswerPanel->ActiveSelf()) {
    StopAllTasks();
    if (auto* rect = Refused->GetComponent<RectTransform>()) rect->AnchoredPosition = {};
    Refused->gameObject().SetActive(false);
  }
}

Task WordFeedback::Shake() {
  auto* rect = Refused->GetComponent<RectTransform>();
  const double start = runtime().Time().Time;
  for (double t = 0.0; t < kShakeSeconds; t = runtime().Time().Time - start) {
    // Three swings that die away.
    const double swing = std::sin(2.0 * std::numbers::pi * 3.0 * t / kShakeSeconds);
    const double left = 1.0 - t / kShakeSeconds;
    if (rect) rect->AnchoredPosition = {static_cast<float>(kShakePixels * swing * left), 0.0f};
    co_await WaitForNextFrame();
  }
  if (rect) rect->AnchoredPosition = {};
  co_await WaitForSeconds(kHoldSeconds);
  Refused->gameObject().SetActive(false);
}

}  // namespace zr
