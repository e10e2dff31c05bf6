#pragma once
// The test backend: no window, a fixed screen size, and a manual clock stepped 1/60 s per
// frame, with frames run as fast as they can.

#include "platform/headless/FrameRunner.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PointerInput.h"

namespace zr {

class HeadlessApp : public FrameRunner {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  HeadlessApp(Services services, RuntimeSettings settings, int pixel_width = 720,
              int pixel_height = 1280);

  Runtime& Engine() override { return Game; }
  PointerInput& Input() override { return Pointers; }
  void RunFrame() override;
  int StopSignal() const override;
  void RunFrames(int count);
  ManualClock& Clock() { return GameClock; }

 private:
  ManualClock GameClock;
  Runtime Game;
  PointerInput Pointers;
};

}  // namespace zr
