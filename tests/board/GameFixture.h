#pragma once
// A fresh headless runtime with the test services (preferences in memory, silent audio, the
// test ad service), a temporary data folder and a manual clock stepped at 1/60 s. The game's
// static fields are reset before and after each test.

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/TestAdService.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/TempFolder.h"

namespace zr::test {

inline void ResetGameStatics() { AdManager::ResetStatics(); }

class GameFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  GameFixture()
      : Engine(TestClock, Services{.Prefs = &Prefs, .Cloud = nullptr, .Audio = &Audio, .Ads = &Ads},
               RuntimeSettings{.DataPath = Folder.Path(), .Headless = true}) {
    ResetGameStatics();
  }
  ~GameFixture() override { ResetGameStatics(); }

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
  void RunFor(double seconds) {
    double end = Engine.Time().UnscaledTime + seconds - 1e-9;
    while (Engine.Time().UnscaledTime < end) Frame();
  }

  zr::testing::TempFolder Folder;
  MemoryPreferences Prefs;
  HeadlessAudio Audio;
  TestAdService Ads;
  ManualClock TestClock;
  Runtime Engine;
};

}  // namespace zr::test
