#pragma once
// A fresh headless runtime with the test services (preferences in memory, silent audio, the
// test ad service), a temporary data folder and a manual clock stepped at 1/60 s. The game's
// static fields are reset before and after each test.

#include "platform/headless/HeadlessAudio.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/FrameStepping.h"
#include "support/GameStatics.h"
#include "support/TempFolder.h"
#include "testing/TestAdService.h"

namespace zr::test {

class GameFixture : public FrameStepping {
 protected:
  GameFixture()
      : Engine(TestClock, Services{.Prefs = &Prefs, .Cloud = nullptr, .Audio = &Audio, .Ads = &Ads},
               RuntimeSettings{.DataPath = Folder.Path(), .Headless = true}) {
    Drive(Engine);
    ResetGameStatics();
  }
  ~GameFixture() override { ResetGameStatics(); }

  zr::testing::TempFolder Folder;
  MemoryPreferences Prefs;
  HeadlessAudio Audio;
  TestAdService Ads;
  Runtime Engine;
};

}  // namespace zr::test
