#pragma once
// The frame stepping every runtime test uses: a manual clock advanced 1/60 s per frame.
// A fixture derives from it, builds its Runtime on TestClock and hands it over with Drive().

#include <gtest/gtest.h>

#include <cassert>
#include <string>

#include "platform/runtime/Runtime.h"

namespace zr::test {

class FrameStepping : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void Drive(Runtime& runtime) { Stepped = &runtime; }

  // Registers a scene built by `build`, loads it and runs the first frame.
  void StartScene(const std::string& name, SceneBuilder build) {
    Driven().RegisterScene(name, std::move(build));
    Driven().LoadScene(name);
    Frame();
  }
  void Frame() {
    TestClock.Advance(kFrame);
    Driven().RunFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until that much game time has passed.
  void RunFor(double seconds) {
    double end = Driven().Time().UnscaledTime + seconds - 1e-9;
    while (Driven().Time().UnscaledTime < end) Frame();
  }

  ManualClock TestClock;

 private:
  Runtime& Driven() {
    assert(Stepped && "the fixture must call Drive(Engine) in its constructor");
    return *Stepped;
  }
  Runtime* Stepped = nullptr;
};

}  // namespace zr::test
