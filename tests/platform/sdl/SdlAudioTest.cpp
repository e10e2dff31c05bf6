#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"
#include "platform/sdl/SdlAudio.h"

namespace zr {
namespace {

// The dummy sound driver mixes without a sound card, so the mixer's bookkeeping is real.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlAudio::Open();
    if (!opened) GTEST_SKIP() << opened.ErrorMessage();
    Audio = std::move(opened.Value());
  }
  std::unique_ptr<SdlAudio> Audio;
  // Ten seconds: still sounding whatever the test's pace.
  const AudioClip Long{"Long", 22050, std::vector<std::int16_t>(220500, 1000)};
};

TEST_F(SdlAudioTest, PlaysStopsAndIgnoresUnknownHandles) {
  const VoiceId voice = Audio->PlayClip(Long);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(Audio->IsSounding(voice));
  Audio->StopVoice(0);
  Audio->StopVoice(voice + 100);
  EXPECT_TRUE(Audio->IsSounding(voice));
  Audio->StopVoice(voice);
  EXPECT_FALSE(Audio->IsSounding(voice));
  Audio->StopVoice(voice);  // twice is harmless
}

TEST_F(SdlAudioTest, EffectsOverlapAndAFullMixerRefusesCleanly) {
  std::vector<VoiceId> voices;
  for (int i = 0; i < 16; ++i) voices.push_back(Audio->PlayClip(Long));
  for (VoiceId voice : voices) EXPECT_TRUE(Audio->IsSounding(voice));
  EXPECT_EQ(Audio->PlayClip(Long), 0u);  // every channel busy
}

TEST_F(SdlAudioTest, StoppingAnOldHandleNeverCutsANewerSoundOnItsChannel) {
  std::vector<VoiceId> voices;
  for (int i = 0; i < 16; ++i) voices.push_back(Audio->PlayClip(Long));
  Audio->StopVoice(voices[3]);
  const VoiceId newer = Audio->PlayClip(Long);  // takes the freed channel
  ASSERT_NE(newer, 0u);
  Audio->StopVoice(voices[3]);
  EXPECT_TRUE(Audio->IsSounding(newer));
}

TEST_F(SdlAudioTest, GameClipsAndEmptyClipsAreHandled) {
  // Clips live as long as the device, as the game's do.
  std::vector<AudioClip> clips;
  for (GameClip which : AllGameClips) clips.push_back(SynthGameClip(which));
  clips.push_back({"Empty", 44100, {}});
  for (std::size_t i = 0; i + 1 < clips.size(); ++i) {
    EXPECT_NE(Audio->PlayClip(clips[i]), 0u) << clips[i].Name;
    EXPECT_NE(Audio->PlayClip(clips[i]), 0u);  // again, from the converted copy
  }
  EXPECT_EQ(Audio->PlayClip(clips.back()), 0u);
}

}  // namespace
}  // namespace zr
