/*
 * Moves the manual clock by one fixed step per frame, so game time does not depend on the
 * machine's speed.
 */
#include "platform/headless/HeadlessApp.h"

#include <utility>

#include "platform/headless/StopSignals.h"

namespace zr {
namespace {
RuntimeSettings WithoutWindow(RuntimeSettings settings) {
  settings.Headless = true;
  return settings;
}
}  // namespace

HeadlessApp::HeadlessApp(Services services, RuntimeSettings settings, int pixel_width,
                         int pixel_height)
    : Game(GameClock, services, WithoutWindow(std::move(settings))),
      Pointers(Game, ScreenMapping::Fit(pixel_width, pixel_height)) {}

void HeadlessApp::RunFrame() {
  // Input and clock come before the game's frame, so that this frame already sees both.
  Pointers.BeginFrame();
  GameClock.Advance(kFrameSeconds);
  Game.RunFrame();
}

int HeadlessApp::StopSignal() const {
  return CaughtStopSignal();
}

void HeadlessApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

}  // namespace zr
