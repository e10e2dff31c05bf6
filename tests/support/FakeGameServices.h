#pragma once
// The services a whole game scene runs on in a test: preferences and cloud in memory, a fake
// network, silent audio, recorded links, the test ad service, a seeded random source and a
// temporary data folder. A fixture derives from it so that the members exist before the app
// it builds with View().

#include "platform/headless/HeadlessAudio.h"
#include "platform/links/Application.h"
#include "platform/random/RandomSource.h"
#include "platform/runtime/Services.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TempFolder.h"
#include "testing/FakeNetwork.h"
#include "testing/MemoryCloud.h"
#include "testing/TestAdService.h"

namespace zr::test {

struct FakeGameServices {
  Services View() {
    return Services{.Prefs = &Prefs,
                    .Cloud = &Cloud,
                    .Audio = &Audio,
                    .Net = &Net,
                    .App = &Links,
                    .Ads = &Ads,
                    .Random = &Random};
  }

  zr::testing::TempFolder Folder;
  MemoryCloud Cloud;
  FakeNetwork Net;
  MemoryPreferences Prefs;
  HeadlessAudio Audio;
  RecordedApplication Links;
  TestAdService Ads;
  RandomSource Random{7};
};

}  // namespace zr::test
