#pragma once
// The loading screen on the DSP panel: a bar that runs from 0 to 200 on a fixed timetable,
// the step texts (for a signed-in player), the internet warning line and, 10 s after the bar
// has finished, a hint to check the connection. It does not follow the loader: the "Game"
// scene replaces it whenever the loader is done.

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zr {

class FirstSliser : public ComponentOf<FirstSliser> {
 public:
  static constexpr std::string_view kClassName = "FirstSliser";
  std::span<const Operation> Operations() const override;

  static constexpr int kLastStep = 200;
  // "Check that the internet is there", stored shaped and in display order.
  static constexpr std::string_view kCheckInternetHint = "ﺖﻴﻧﺮﺘﻧﻻﺍ ﺩﻮﺟﻭ ﻦﻣ ﺪﻛﺄﺗ";

  Slider* slider = nullptr;  // range 0 to 200
  Text* InterInfo = nullptr;
  Text* LoadingInfo = nullptr;
  Text* LoadingText = nullptr;

  void OnEnable() override;
  void Update() override;
  void after();

  // The step text shown while the bar is at i (0 to 200).
  static std::string_view StepText(int i);

 private:
  Task wait();
};

}  // namespace zr
