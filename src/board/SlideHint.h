#pragma once
// The one-line hint that a tap on a letter cell selects nothing: a word is chosen by sliding
// from its first letter onto the next. Shown for a few seconds at each of the first taps of a
// game scene, then no more: by then the player knows.

#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class SlideHint : public ComponentOf<SlideHint> {
 public:
  static constexpr std::string_view kClassName = "SlideHint";
  static constexpr std::string_view kText =
      "لاختيار كلمة اسحب إصبعك من أول حرف فيها إلى الحرف التالي";
  static constexpr int kTimesShown = 3;
  static constexpr double kSeconds = 3.0;

  // A tap selected nothing: show the hint, unless it was shown enough.
  void Tapped();
  int TimesShown() const { return Shown; }

  void Update() override;

 private:
  int Shown = 0;
  double HideAt = 0;
};

}  // namespace zr
