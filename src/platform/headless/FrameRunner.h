#pragma once
// What the script driver needs of a running game, whichever backend runs it: the runtime,
// its pointer input, and one more frame.

namespace zr {

class PointerInput;
class Runtime;

class FrameRunner {
 public:
  virtual ~FrameRunner() = default;
  virtual Runtime& Engine() = 0;
  virtual PointerInput& Input() = 0;
  // Hands the pending input over and runs one frame of the game.
  virtual void RunFrame() = 0;
  // A signal that asks the run to end (SIGINT, SIGTERM), or 0.
  virtual int StopSignal() const { return 0; }
};

}  // namespace zr
