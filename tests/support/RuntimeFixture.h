#pragma once
// A fresh headless runtime with a manual clock stepped at 1/60 s, for tests.

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"

namespace zr::test {

class RuntimeFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  RuntimeFixture() : Engine(TestClock, Services{}, RuntimeSettings{}) {}

  // Registers a scene built by `build`, loads it and runs the first frame.
  void StartScene(const std::string& name, SceneBuilder build) {
    Engine.RegisterScene(name, std::move(build));
    Engine.LoadScene(name);
    Frame();
  }
  void Frame() {
    TestClock.Advance(kFrame);
    Engine.RunFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until that much game time has passed.
  void RunFor(double seconds) {
    double end = Engine.Time().UnscaledTime + seconds - 1e-9;
    while (Engine.Time().UnscaledTime < end) Frame();
  }

  ManualClock TestClock;
  Runtime Engine;
};

}  // namespace zr::test
