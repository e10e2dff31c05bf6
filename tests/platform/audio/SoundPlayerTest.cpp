/*
 * Checks the sound component of a scene object against the recording audio device. Play restarts
 * the component's own clip, while PlayOneShot adds sounds that overlap. The component reaches the
 * device through the engine's services, and its life in the scene decides whether it may sound.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/runtime/Runtime.h"
#include "support/RuntimeFixture.h"

namespace zr {
namespace {

using Names = std::vector<std::string>;

class SoundPlayerTest : public test::RuntimeFixture {
 protected:
  void SetUp() override {
    // The recording device is put in place before the scene starts, so the component finds it from
    // its first call on.
    Engine.services().Audio = &Audio;
    StartScene("S", [&](Scene& scene) {
      Player = &scene.CreateObject("board").AddComponent<SoundPlayer>();
    });
  }
  HeadlessAudio Audio;
  SoundPlayer* Player = nullptr;
  // 25 samples at 100 Hz give a length of 0.25 s, which a double holds exactly.
  const AudioClip Selected{"Selected", 100, std::vector<std::int16_t>(25)};
  const AudioClip Key{"Key", 100, std::vector<std::int16_t>(10)};
};

TEST_F(SoundPlayerTest, PlayRestartsItsClipAndOneShotsOverlap) {
  Player->Clip = &Selected;
  EXPECT_DOUBLE_EQ(Player->ClipLength(), 0.25);
  Player->Play();
  Player->PlayOneShot(Key);
  Player->PlayOneShot(Key);
  Player->Play();  // the first Selected stops; the keys go on
  EXPECT_EQ(Audio.Played(), (Names{"Selected", "Key", "Key", "Selected"}));
  EXPECT_EQ(Audio.Stopped(), (Names{"Selected"}));
}

TEST_F(SoundPlayerTest, SilentWithoutClipDeviceOrLife) {
  Player->Play();  // no clip
  EXPECT_EQ(Player->ClipLength(), 0.0);
  Player->Clip = &Selected;
  Player->SetEnabled(false);
  Player->Play();
  Player->PlayOneShot(Key);
  Player->SetEnabled(true);
  // The clip is set and the component enabled again, so the missing device is the one reason left
  // for silence.
  Engine.services().Audio = nullptr;
  Player->Play();
  EXPECT_TRUE(Audio.Played().empty());
}

TEST_F(SoundPlayerTest, DeactivationStopsItsSounds) {
  Player->Clip = &Selected;
  Player->Play();
  Player->PlayOneShot(Key);
  // Both the clip started by Play and the one-shot must stop, in the order they were started.
  Player->gameObject().SetActive(false);
  EXPECT_EQ(Audio.Stopped(), (Names{"Selected", "Key"}));
}

}  // namespace
}  // namespace zr
