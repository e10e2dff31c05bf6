#pragma once
// An animation controller: while enabled (and its object active) it keeps its rectangle
// breathing, a slow pulse of the scale around 1; disabled, the rectangle is back at scale 1.
// Scenes enable it to draw the eye (a greeting, a badge with news). It runs as a task that
// steps every frame, so a window that sleeps while nothing moves stays awake while it pulses.

#include "platform/runtime/Component.h"

namespace zr {

class Animator : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kClassName = "Animator";

  float Amplitude = 0.06f;  // the scale swings between 1 - a and 1 + a
  double PeriodSeconds = 1.6;

  void OnEnable() override { StartTask(Pulse()); }
  void OnDisable() override;

 private:
  Task Pulse();
};

}  // namespace zr
