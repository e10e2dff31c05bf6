#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/Wav.h"
#include "scenes/GameClips.h"

namespace zr {
namespace {

TEST(AudioClip, AClipMadeOnFirstUseIsComputedOnceWhenItsLengthOrSamplesAreAsked) {
  int made = 0;
  const AudioClip clip = AudioClip::OnFirstUse("Tick", [&made] {
    ++made;
    return AudioClip{"ignored", 100, std::vector<std::int16_t>(25, 3)};
  });
  EXPECT_EQ(clip.Name, "Tick");
  EXPECT_EQ(made, 0);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.25);
  EXPECT_EQ(clip.Made().Samples, std::vector<std::int16_t>(25, 3));
  EXPECT_EQ(WriteWav(clip).size(), 44u + 50u);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(clip.Name, "Tick");
}

TEST(AudioClip, TheGameSoundsAreTheSynthesisedClipsOfTheirNames) {
  for (GameClip which : AllGameClips) {
    const AudioClip& sound = GameSound(which);
    EXPECT_EQ(sound.Name, GameClipName(which));
    const AudioClip synthesised = SynthGameClip(which);
    EXPECT_EQ(sound.Length(), synthesised.Length()) << sound.Name;
    EXPECT_EQ(sound.Made().Samples, synthesised.Samples) << sound.Name;
    EXPECT_EQ(sound.SampleRate, synthesised.SampleRate) << sound.Name;
  }
}

}  // namespace
}  // namespace zr
