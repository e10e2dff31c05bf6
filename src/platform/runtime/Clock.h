#pragma once
// Time is injected: the runtime samples a Clock once per frame; game code never reads the
// wall clock. Tests and the headless backend use a ManualClock stepped by hand.

#include <chrono>

namespace zr {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary origin; never goes backwards.
  virtual double Now() const = 0;
};

class ManualClock : public Clock {
 public:
  double Now() const override { return Seconds; }
  void Advance(double seconds) { Seconds += seconds; }

 private:
  double Seconds = 0.0;
};

class SteadyClock : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Origin).count();
  }

 private:
  std::chrono::steady_clock::time_point Origin = std::chrono::steady_clock::now();
};

// What the game sees of time during a frame.
struct FrameTime {
  double Time = 0.0;               // scaled seconds since the runtime started
  double DeltaTime = 0.0;          // scaled seconds of this frame
  double UnscaledTime = 0.0;       // real seconds since the runtime started
  double UnscaledDeltaTime = 0.0;  // real seconds of this frame
  double TimeScale = 1.0;
  long FrameCount = 0;
};

}  // namespace zr
