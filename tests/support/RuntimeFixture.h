#pragma once
// A fresh headless runtime with a manual clock stepped at 1/60 s, for tests.

#include "platform/runtime/Runtime.h"
#include "support/FrameStepping.h"

namespace zr::test {

class RuntimeFixture : public FrameStepping {
 protected:
  RuntimeFixture() : Engine(TestClock, Services{}, RuntimeSettings{}) { Drive(Engine); }

  Runtime Engine;
};

}  // namespace zr::test
