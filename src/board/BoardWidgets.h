#pragma once
// Small helpers the board's files share for its labels, panels and random draws.

#include <string>
#include <string_view>

#include "platform/random/RandomSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

namespace zr::board {

// The clue caption, stored shaped: "السؤال:" in display order.
inline constexpr std::string_view kClueCaption = ":ﻝﺍﺆﺴﻟﺍ";

inline void SetLabel(Text* label, std::string text) {
  if (label) label->Value = std::move(text);
}

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The run's random draws; a fixed seed when the run has none (tests without services).
inline RandomSource& Draws(Runtime& runtime) {
  if (RandomSource* random = runtime.services().Random) return *random;
  static RandomSource fallback(0);
  return fallback;
}

}  // namespace zr::board
