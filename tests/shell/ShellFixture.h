#pragma once
// A headless runtime for the shell's components: manual clock stepped at 1/60 s, a fresh
// data folder, an in-memory cloud and a network whose answers the test decides.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/Persistent.h"
#include "support/FrameStepping.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"
#include "testing/FakeNetwork.h"
#include "testing/MemoryCloud.h"

namespace zr::test {

class ShellFixture : public FrameStepping {
 protected:
  // Not headless by default: game time stands for real time, so the game's own time limits on
  // requests apply.
  explicit ShellFixture(MemoryCloud::Delivery delivery = MemoryCloud::Delivery::Immediate,
                        bool headless = false)
      : Cloud(delivery),
        Engine(TestClock, Services{nullptr, &Cloud, nullptr, &Net},
               RuntimeSettings{Folder.Path(), headless}) {
    Drive(Engine);
    test::ResetGameStatics();
    SetOnline(true);
  }
  ~ShellFixture() override { test::ResetGameStatics(); }

  // Online: the probe address answers and the device reports a connection. Offline: neither.
  void SetOnline(bool online) {
    if (online) {
      Net.AnswerOk(Net.ProbeUrl(), "");
    } else {
      Net.Answer(Net.ProbeUrl(), WebResponse{true, "no connection", 0, {}});
    }
    Net.SetReachability(online ? InternetReachability::ReachableViaLocalAreaNetwork
                               : InternetReachability::NotReachable);
  }
  int Probes() const {
    int count = 0;
    for (const std::string& url : Net.Requests()) count += url == Net.ProbeUrl();
    return count;
  }

  // Runs frames until the condition holds; false after `limit` frames.
  bool FramesUntil(const std::function<bool()>& condition, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // Frames with the game clock held, so that no time limit passes while an answer from another
  // thread is on its way; gives up after about 10 s of waiting.
  bool HeldFramesUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 5000; ++i) {
      if (condition()) return true;
      Engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }
  std::string ActiveScene() const { return std::string(Engine.ActiveSceneName()); }

  std::string FilePath(std::string_view name) const { return Folder.Path() + std::string(name); }

  zr::testing::TempFolder Folder;
  LogCapture Log;
  FakeNetwork Net;
  MemoryCloud Cloud;
  Runtime Engine;
};

}  // namespace zr::test
